/*
 * Fills in the win texts, pops the card and throws a burst of confetti each time the panel is
 * enabled, then clears it all away on request. The whole show is made of real-time tweens started
 * in OnEnable. SkipCelebration ends only the confetti, while EaseAway also shrinks the card and
 * fades the backdrop, killing running tweens first so that old and new ones do not pull at the
 * same scale.
 */
#include "ui/WinPanel.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/GameManager.h"
#include "data/GameData.h"
#include "level/LevelManager.h"
#include "platform/AppendNumber.h"
#include "platform/tween/Tween.h"

namespace {

// Pieces leave the burst's centre at the golden angle from each other, so they spread evenly
// round it however many there are.
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kFlight = 0.75f;
constexpr float kFade = 0.4f;
constexpr float kStagger = 0.02f;  // times the piece's place in a round of five
// The last piece to start waits 4 * 0.02 = 0.08 s, flies 0.75 s and fades 0.4 s, ending at 1.23 s.
// Lengthening any of these must keep the sum within kCelebrationSeconds.
static_assert(4 * kStagger + kFlight + kFade <= WinPanel::kCelebrationSeconds,
              "the burst is over within the celebration's time");

// Room for either text with any int in it.
constexpr std::size_t kTextRoom = 48;

}  // namespace

// Built through the same writer as the label, so both give identical text.
std::string WinPanel::TitleText(int level) {
    std::string text;
    WriteTitleText(text, level);
    return text;
}

std::string WinPanel::ServedText(int customers) {
    std::string text;
    WriteServedText(text, customers);
    return text;
}

void WinPanel::WriteTitleText(std::string& out, int level) {
    out.assign("Level ");
    engine::AppendNumber(out, level);
    out.append(" complete!");
}

void WinPanel::WriteServedText(std::string& out, int customers) {
    out.clear();
    engine::AppendNumber(out, customers);
    // Only exactly 1 takes the singular; 0 reads "0 customers served".
    out.append(customers == 1 ? " customer served" : " customers served");
}

void WinPanel::Awake() {
    for (engine::Label* label : {title.Get(), servedText.Get()}) {
        if (label != nullptr) {
            // The longest text is 28 characters (an 11-character int and " customers served"), so
            // later writes into the label fit the room reserved here.
            label->text.reserve(kTextRoom);
        }
    }
}

void WinPanel::OnEnable() {
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->data != nullptr) {
        const GameData& data = *manager->data;
        if (title) {
            WriteTitleText(title->text, LevelManager::PlayedLevel(data));
        }
        if (servedText) {
            WriteServedText(servedText->text, LevelManager::CustomerCount(data));
        }
    }
    if (engine::Transform* shown = card.Get()) {
        // Set on every enable, so the pop starts from 0.8 whatever scale the card was left at.
        shown->SetLocalScale(engine::Vec3(0.8f));
        engine::Tween::Scale(*shown, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetRealTime();
    }
    for (std::size_t i = 0; i < confetti.size(); ++i) {
        engine::Transform* piece = confetti[i].Get();
        if (piece == nullptr) {
            continue;
        }
        const float angle = kGoldenAngle * static_cast<float>(i);
        // Reach cycles through 150, 180, 210 and 240 while the delay cycles through five steps, so
        // a pairing repeats only after 20 pieces. Piece 6 gets reach 210 and delay 0.02 s.
        const float reach = 150.0f + 30.0f * static_cast<float>(i % 4);
        const float delay = kStagger * static_cast<float>(i % 5);
        // An earlier burst leaves pieces moved and turned, so position, scale and angle are all
        // reset before the tweens start.
        piece->SetLocalPosition(engine::Vec3(0.0f));
        piece->SetLocalScale(engine::Vec3(0.0f));
        piece->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, glm::degrees(angle)));
        // The factor 0.8 flattens the burst into an ellipse, wider than it is tall.
        const engine::Vec3 end(std::cos(angle) * reach, std::sin(angle) * reach * 0.8f, 0.0f);
        engine::Tween::Scale(*piece, 1.0f, 0.1f).SetDelay(delay).SetRealTime();
        engine::Tween::LocalMove(*piece, end, kFlight)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutCubic)
            .SetRealTime();
        // The full-angle mode matters: by the shortest way, a turn of +300 degrees would become 60
        // degrees backwards. The spin lasts through flight and fade.
        engine::Tween::LocalRotate(*piece, engine::Vec3(0.0f, 0.0f, glm::degrees(angle) + 300.0f),
                                   kFlight + kFade, engine::RotateMode::FullAngle)
            .SetDelay(delay)
            .SetRealTime();
        // Starts as the flight ends, long after the 0.1 s grow is over, so the two scale tweens
        // never overlap.
        engine::Tween::Scale(*piece, 0.0f, kFade)
            .SetDelay(delay + kFlight)
            .SetEase(engine::Ease::InQuad)
            .SetRealTime();
    }
}

void WinPanel::SkipCelebration() {
    for (const engine::Ref<engine::Transform>& ref : confetti) {
        if (engine::Transform* piece = ref.Get()) {
            // Killed before the scale is zeroed, as a tween still running or waiting on its delay
            // would make the piece visible again.
            engine::Tween::Kill(*piece);
            piece->SetLocalScale(engine::Vec3(0.0f));
        }
    }
}

void WinPanel::EaseAway() {
    SkipCelebration();
    if (engine::Transform* shown = card.Get()) {
        // The opening pop may still be running on the card and would compete with the shrink.
        engine::Tween::Kill(*shown);
        engine::Tween::Scale(*shown, 0.0f, kEaseAwaySeconds)
            .SetEase(engine::Ease::InBack)
            .SetRealTime();
    }
    if (engine::Image* image = backdrop.Get()) {
        // The tween captures a Ref, not the raw pointer, so each step can check that the image
        // still exists.
        engine::Ref<engine::Image> fading(*image);
        engine::Tween::Value(image->color.w, 0.0f, kEaseAwaySeconds, [fading](float alpha) {
            if (engine::Image* shade = fading.Get()) {
                shade->color.w = alpha;
            }
        }).SetRealTime();
    }
}
