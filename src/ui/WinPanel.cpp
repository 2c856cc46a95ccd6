#include "ui/WinPanel.h"
