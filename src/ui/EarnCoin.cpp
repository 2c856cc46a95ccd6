/*
 * Plays a coin's flight as a chain of tweens: GetDiamond fixes the destination and starts the hop,
 * whose completion calls FlyToIcon, whose own jump ends in the icon's pulse and the coin's
 * destruction. The callbacks hold this, so the coin has to outlive the hop and the jump.
 */
#include "ui/EarnCoin.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/input/Camera.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

void EarnCoin::GetDiamond() {
    engine::Transform& coin = GetTransform();
    engine::Vec3 iconPos = coin.Position();
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Transform& eye = camera->GetTransform();
        // The second child exists only when the count is above one. The position is copied here,
        // so a camera that moves later does not redirect the coin.
        iconPos = eye.ChildCount() > 1 ? eye.GetChild(1)->Position() : eye.Position();
    }

    const engine::Vec3 p = coin.Position();
    const float rx = engine::Random::Range(-1.5f, 1.5f);
    const float rz = engine::Random::Range(0.1f, 1.0f);
    // Computed in world space and applied locally: the two agree for a coin without a parent.
    engine::Tween::LocalJump(coin, engine::Vec3(p.x + rx, p.y, p.z + rz), 3.0f, 1, 1.0f)
        .OnComplete([this, iconPos] { FlyToIcon(iconPos); });
}

void EarnCoin::FlyToIcon(engine::Vec3 iconPos) {
    engine::Transform& coin = GetTransform();
    // The delay and the shrink add up to 0.7 s, the length of the jump, so the coin is smallest as
    // it arrives.
    engine::Tween::Scale(coin, engine::Vec3(0.4f), 0.5f)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::InCubic);
    engine::Tween::Jump(coin, iconPos, 1.0f, 1, 0.7f)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this] {
            UIManager* ui = UIManager::Instance();
            if (ui != nullptr && ui->MoneyIcon) {
                engine::Transform& icon = ui->MoneyIcon->GetTransform();
                // The pulse outlasts the coin, so its callback holds a reference to the icon
                // instead of this, and skips the way back if the icon is gone.
                engine::Ref<engine::Transform> iconRef(icon);
                engine::Tween::Scale(icon, engine::Vec3(1.4f), 0.1f)
                    .SetEase(engine::Ease::Flash)
                    .OnComplete([iconRef] {
                        if (engine::Transform* back = iconRef.Get()) {
                            engine::Tween::Scale(*back, engine::Vec3(1.0f), 0.1f);
                        }
                    });
            }
            engine::Destroy(Object());
        });
}
