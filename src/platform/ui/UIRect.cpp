#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Screen.h"

namespace engine {
namespace {

const UIRect* RectOf(const Transform& transform) {
    return transform.Object().GetComponent<UIRect>();
}

// Every UIRect of the tree under (and including) `rect`, parents before children. A branch stops
// at an object without a UIRect: what lies below it is placed against that object, not us.
void CollectTree(UIRect& rect, std::vector<UIRect*>& out) {
    out.push_back(&rect);
    for (Transform* child : rect.GetTransform().Children()) {
        if (auto* childRect = child->Object().GetComponent<UIRect>()) {
            CollectTree(*childRect, out);
        }
    }
}

void MoveLocal(UIRect& rect, Vec2 delta) {
    Transform& transform = rect.GetTransform();
    const Vec3 local = transform.LocalPosition();
    transform.SetLocalPosition(Vec3(local.x + delta.x, local.y + delta.y, local.z));
}

}  // namespace

float UIRect::CanvasScale() {
    const Vec2 safe = Screen::SafeArea().size;
    return std::min(safe.x / kReferenceWidth, safe.y / kReferenceHeight);
}

void UIRect::MakeCanvas() {
    canvas_ = true;
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(0.0f);
    pivot_ = Vec2(0.0f);
    PlaceCanvas();
}

void UIRect::PlaceCanvas() {
    Transform& transform = GetTransform();
    const float scale = CanvasScale();
    const Vec2 corner = Screen::SafeArea().min;
    transform.SetLocalPosition(Vec3(corner, transform.LocalPosition().z));
    transform.SetLocalScale(Vec3(scale));
    sizeDelta_ = Screen::SafeArea().size / scale;
}

void UIRect::PlaceCanvases() {
    for (const auto& object : Engine::Current().Objects()) {
        if (auto* rect = object->GetComponent<UIRect>(); rect != nullptr && rect->canvas_) {
            rect->PlaceCanvas();
        }
    }
}

void UIRect::ParentFrame(Vec2& size, Vec2& pivot) const {
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) {
        size = Screen::Size();
        pivot = Vec2(0.0f);
    } else if (const UIRect* parentRect = RectOf(*parent)) {
        size = parentRect->Size();
        pivot = parentRect->pivot_;
    } else {
        size = Vec2(0.0f);
        pivot = Vec2(0.0f);
    }
}

Vec2 UIRect::Size() const {
    if (canvas_) {
        return sizeDelta_;
    }
    Vec2 parentSize;
    Vec2 parentPivot;
    ParentFrame(parentSize, parentPivot);
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Vec2 UIRect::ReferenceOffset() const {
    if (canvas_) {
        return Vec2(GetTransform().LocalPosition());  // placed by the engine, not by anchors
    }
    Vec2 parentSize;
    Vec2 parentPivot;
    ParentFrame(parentSize, parentPivot);
    return parentSize * (glm::mix(anchorMin_, anchorMax_, pivot_) - parentPivot);
}

template <class Change>
void UIRect::ChangeLayout(Change change) {
    std::vector<UIRect*> tree;
    CollectTree(*this, tree);
    std::vector<Vec2> before;
    before.reserve(tree.size());
    for (const UIRect* rect : tree) {
        before.push_back(rect->ReferenceOffset());
    }
    change();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        MoveLocal(*tree[i], tree[i]->ReferenceOffset() - before[i]);
    }
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    if (canvas_) {
        return;
    }
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void UIRect::SetPivot(Vec2 pivot) {
    if (canvas_) {
        return;
    }
    ChangeLayout([&] { pivot_ = pivot; });
}

void UIRect::SetSizeDelta(Vec2 sizeDelta) {
    if (canvas_) {
        return;
    }
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Vec2 UIRect::AnchoredPosition() const {
    return Vec2(GetTransform().LocalPosition()) - ReferenceOffset();
}

void UIRect::SetAnchoredPosition(Vec2 position) {
    if (canvas_) {
        return;
    }
    const Vec2 local = ReferenceOffset() + position;
    Transform& transform = GetTransform();
    transform.SetLocalPosition(Vec3(local, transform.LocalPosition().z));
}

ScreenRect UIRect::LocalRect() const {
    const Vec2 size = Size();
    return ScreenRect{-pivot_ * size, size};
}

ScreenRect UIRect::ScreenBounds() const {
    const ScreenRect local = LocalRect();
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    Vec2 low(0.0f);
    Vec2 high(0.0f);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 offset((corner & 1) != 0 ? local.size.x : 0.0f,
                          (corner & 2) != 0 ? local.size.y : 0.0f);
        const Vec2 point(toWorld * Vec4(local.min + offset, 0.0f, 1.0f));
        low = corner == 0 ? point : glm::min(low, point);
        high = corner == 0 ? point : glm::max(high, point);
    }
    return ScreenRect{low, high - low};
}

Vec2 UIRect::ScreenPosition() const {
    return Vec2(GetTransform().Position());
}

void UIRect::SetScreenPosition(Vec2 screenPoint) {
    Transform& transform = GetTransform();
    transform.SetPosition(Vec3(screenPoint, transform.Position().z));
}

bool UIRect::ContainsScreenPoint(Vec2 screenPoint) const {
    // The rectangle as it lies on the screen plane: its own x and y axes mapped by the xy part of
    // its transform. Inverting that 2 x 2 map is exact for any turn or scale, also for a tilt out
    // of the screen plane, which only foreshortens it.
    const Mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const Vec2 axisX(toWorld[0]);
    const Vec2 axisY(toWorld[1]);
    const Vec2 origin(toWorld[3]);
    const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
    if (determinant == 0.0f || !std::isfinite(determinant)) {
        return false;  // scaled to nothing, or seen edge-on: it covers no point
    }
    const Vec2 d = screenPoint - origin;
    const Vec2 local((d.x * axisY.y - axisY.x * d.y) / determinant,
                     (axisX.x * d.y - d.x * axisX.y) / determinant);
    return LocalRect().Contains(local);
}

void UIRect::KeepLayoutWhile(const std::function<bool()>& change) {
    // Anchored positions depend only on the sizes up the tree, never on a parent's position, so
    // they can be put back in any order once the screen has changed.
    std::vector<std::pair<UIRect*, Vec2>> kept;
    for (const auto& object : Engine::Current().Objects()) {
        if (auto* rect = object->GetComponent<UIRect>(); rect != nullptr && !rect->canvas_) {
            kept.emplace_back(rect, rect->AnchoredPosition());
        }
    }
    if (!change()) {
        return;
    }
    for (const auto& [rect, position] : kept) {
        rect->SetAnchoredPosition(position);
    }
}

}  // namespace engine
