// WinPanel: the win panel's root. The panel is shown by UIManager on the win; this behaviour
// fills in what the panel says and plays its little celebration.
//
// What it promises:
// - Each time the panel is shown (enabled): title reads "Level N complete!" for the level just
//   won (LevelManager::PlayedLevel, read before the next-level press moves it on) and servedText
//   "N customers served" ("1 customer served"), N the level's customers; the card pops in (0.25 s)
//   and the confetti pieces burst out from the title and fade, all over by kCelebrationSeconds of
//   real time. The burst's pattern is fixed (no random draw), so it never changes a seeded run.
// - SkipCelebration stops the burst at once and hides its pieces (the next-level press does it).
// - EaseAway shrinks the card to nothing and fades the backdrop out over kEaseAwaySeconds of real
//   time, leaving the coin show over the scene; the backdrop goes on taking presses.
// Editor-set fields are written by the scene builder only; each may be missing.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class WinPanel : public engine::Behaviour {
public:
    static constexpr float kCelebrationSeconds = 1.3f;
    static constexpr float kEaseAwaySeconds = 0.3f;

    // Editor-set.
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> servedText;
    engine::Ref<engine::Transform> card;
    engine::Ref<engine::Image> backdrop;
    std::vector<engine::Ref<engine::Transform>> confetti;

    void SkipCelebration();
    void EaseAway();

    static std::string TitleText(int level);
    static std::string ServedText(int customers);
    // The same texts written over `out`, which keeps its capacity: the labels' texts are given
    // room when the panel wakes with its scene, so showing the panel takes no heap.
    static void WriteTitleText(std::string& out, int level);
    static void WriteServedText(std::string& out, int customers);

protected:
    void Awake() override;
    void OnEnable() override;
};
