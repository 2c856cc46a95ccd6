// WinPanel: marks the win panel's root object. It has no fields and does nothing by itself; the
// panel is shown by UIManager on the win, and what it holds (the next-level button, the coin
// images of the reward) is scene data.
#pragma once

#include "platform/Behaviour.h"

class WinPanel : public engine::Behaviour {};
