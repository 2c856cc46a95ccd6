/*
 * Compares both flags each update and writes only on a difference; an empty reference skips it.
 */
#include "scene/ItemHitBox.h"

void ItemHitBox::Update() {
    engine::Collider* physical = body.Get();
    engine::BoxCollider* hit = box.Get();
    if (physical != nullptr && hit != nullptr && hit->Enabled() != physical->Enabled()) {
        hit->SetEnabled(physical->Enabled());
    }
}
