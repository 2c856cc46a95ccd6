// AllSo: the authored assets that the game only reads — the level table and the three template
// catalogues.
//
// Set once when the assets are wired (GameAssets) and never changed afterwards, also not by
// loading a save file. Each field carries its type's name, so the types are named from the
// global scope here.
#pragma once

class AISO;
class BaggageSO;
class LevelDataSO;
class ParticleSO;

struct AllSo {
    ::AISO* AISO = nullptr;
    ::BaggageSO* BaggageSO = nullptr;
    ::LevelDataSO* LevelDataSO = nullptr;
    ::ParticleSO* ParticleSO = nullptr;
};
