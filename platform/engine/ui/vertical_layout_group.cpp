/*
 * Stacks the children of a group from top to bottom. Rebuild first collects the children with
 * their wanted sizes, then optionally fits its own height to them, shares out the free height, and
 * resizes and places the children one by one. LayoutRebuilder runs this for all groups under a
 * root, inner groups before outer ones.
 */
#include "platform/engine/ui/vertical_layout_group.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/layout_element.hpp"
#include "platform/engine/ui/rect_transform.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Child {
    RectTransform* rect;
    float width;  // preferred across
    float height; // preferred along the stacking axis
    float flexible;
};

// The list is refilled by every layout and kept between layouts, so a screen laid out every frame
// allocates nothing once warm (layouts never nest: a group places its children only).
const std::vector<Child>& LaidOutChildren(const VerticalLayoutGroup& group) {
    // One list serves all groups, so the returned reference holds its contents only until the next
    // call.
    static std::vector<Child> children;
    children.clear();
    for (Transform* at : group.transform().children()) {
        GameObject& object = at->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        const auto* element = object.GetComponent<LayoutElement>();
        if (!object.activeInHierarchy() || rect == nullptr ||
            (element && element->isActiveAndEnabled() && element->ignoreLayout)) {
            continue;
        }
        // A disabled LayoutElement counts as absent: neither its sizes nor its ignoreLayout apply.
        const bool sized = element && element->isActiveAndEnabled();
        float width = rect->rect().width;
        float height = rect->rect().height;
        float flexible = 0.0f;
        // A negative preferred size means unset, and the child's current size stands.
        if (group.childControlWidth && sized && element->preferredWidth >= 0.0f) {
            width = element->preferredWidth;
        }
        if (group.childControlHeight) {
            if (sized && element->preferredHeight >= 0.0f) {
                height = element->preferredHeight;
            }
            if (sized && element->flexibleHeight > 0.0f) {
                flexible = element->flexibleHeight;
            }
        }
        // Applies even without childControlHeight; the child then keeps its height and is aligned
        // within a taller slot.
        if (group.childForceExpandHeight) {
            flexible = std::max(flexible, 1.0f);
        }
        children.push_back({rect, width, height, flexible});
    }
    return children;
}

// Pins a child to its parent's top-left corner and puts its top-left corner at (left, -top).
void Place(RectTransform& child, float left, float top) {
    // Setters run only on a difference, here and in Resize, so a settled layout writes nothing.
    if (child.anchorMin() != Vector2(0.0f, 1.0f) || child.anchorMax() != Vector2(0.0f, 1.0f)) {
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    }
    const Rect area = child.rect();
    // The anchored position refers to the pivot, so the pivot's offset is added: a 100 by 40 child
    // with a centred pivot at left 10, top 20 goes to (60, -40).
    const Vector2 position(left + area.width * child.pivot().x,
                           -top - area.height * (1.0f - child.pivot().y));
    if (child.anchoredPosition() != position) {
        child.SetAnchoredPosition(position);
    }
}

void Resize(RectTransform& child, RectTransform::Axis axis, float size) {
    const Rect area = child.rect();
    if ((axis == RectTransform::Axis::Horizontal ? area.width : area.height) != size) {
        child.SetSizeWithCurrentAnchors(axis, size);
    }
}

} // namespace

void VerticalLayoutGroup::Rebuild() {
    auto* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const std::vector<Child>& children = LaidOutChildren(*this);
    float required = 0.0f;
    float totalFlexible = 0.0f;
    for (const Child& child : children) {
        required += child.height;
        totalFlexible += child.flexible;
    }
    // Gaps number one less than the children; the max keeps the unsigned subtraction from wrapping
    // when there are none.
    required += spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    // Must come before the own rect is read, since the free space below depends on the new height.
    if (fitHeightToChildren) {
        Resize(*own, RectTransform::Axis::Vertical, required + padding.top + padding.bottom);
    }
    const Rect area = own->rect();
    const Vector2 alignment = AlignmentFraction(childAlignment);
    const float innerWidth = area.width - padding.left - padding.right;
    const float innerHeight = area.height - padding.top - padding.bottom;
    // When the children need more than there is, this is 0 and the stack runs past the bottom
    // instead of shrinking.
    const float freeSpace = std::max(0.0f, innerHeight - required);
    // Free space goes to flexible children; without any, the whole stack moves by the alignment.
    const float perFlexible = totalFlexible > 0.0f ? freeSpace / totalFlexible : 0.0f;
    float top = padding.top + (totalFlexible > 0.0f ? 0.0f : freeSpace * (1.0f - alignment.y));

    for (const Child& child : children) {
        RectTransform& rect = *child.rect;
        // With 60 free and flexible values 1 and 2, the slots grow by 20 and 40.
        const float slot = child.height + child.flexible * perFlexible;
        if (childControlHeight) {
            Resize(rect, RectTransform::Axis::Vertical, slot);
        }
        if (childControlWidth) {
            Resize(rect, RectTransform::Axis::Horizontal,
                   childForceExpandWidth ? innerWidth : std::min(innerWidth, child.width));
        }
        // Read again because the resizing above may have changed it.
        const Rect childArea = rect.rect();
        const float left = padding.left + (innerWidth - childArea.width) * alignment.x;
        // The second term is for a child shorter than its slot; at middle alignment, 20 spare
        // units put it 10 lower.
        Place(rect, left, top + (slot - childArea.height) * (1.0f - alignment.y));
        top += slot + spacing;
    }
}

// A group measures its children by their current rects, so an inner group that fits its height
// must be done before the outer one reads it.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<VerticalLayoutGroup*> groups =
        root.gameObject().GetComponentsInChildren<VerticalLayoutGroup>();
    // Children come after their parents in the list, so the reverse order is innermost first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        (*it)->Rebuild();
    }
}

} // namespace engine
