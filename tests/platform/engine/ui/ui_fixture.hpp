#pragma once

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

// A 1000 x 2000 screen with an event system and one canvas in a headless world, stepped one frame
// per touch sample.
class UiFixture : public ::testing::Test {
protected:
    static constexpr int SCREEN_WIDTH = 1000;
    static constexpr int SCREEN_HEIGHT = 2000;

    UiFixture() {
        Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(std::string name, int sortingOrder) {
        GameObject& object = GameObject::Create(std::move(name));
        object.AddComponent<RectTransform>();
        Canvas& made = object.AddComponent<Canvas>();
        made.sortingOrder = sortingOrder;
        return made;
    }

    // A rectangle of `size` whose centre is at `center` in its parent's space (the parent's centre is 0, 0).
    static RectTransform& MakeRect(std::string name, Component& parent, Vector2 center, Vector2 size) {
        GameObject& object = GameObject::Create(std::move(name), &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return rect;
    }

    template <class Widget>
    static Widget& MakeWidget(std::string name, Component& parent, Vector2 center,
                              Vector2 size = {200, 100}) {
        RectTransform& rect = MakeRect(std::move(name), parent, center, size);
        rect.gameObject().AddComponent<Image>();
        return rect.gameObject().AddComponent<Widget>();
    }

    // Screen point of a position on the canvas (the canvas centre is the screen centre).
    static Vector2 OnScreen(Vector2 canvasPoint) {
        return canvasPoint + Vector2(SCREEN_WIDTH / 2.0f, SCREEN_HEIGHT / 2.0f);
    }

    void Frame() { headless.Step(); }
    void Down(Vector2 canvasPoint, int finger = 0) {
        headless.TouchBegin(finger, OnScreen(canvasPoint));
        Frame();
    }
    void MoveTo(Vector2 canvasPoint, int finger = 0) {
        headless.TouchMove(finger, OnScreen(canvasPoint));
        Frame();
    }
    // The finger leaves the screen at this point.
    void Up(Vector2 canvasPoint, int finger = 0) {
        headless.TouchMove(finger, OnScreen(canvasPoint));
        headless.TouchEnd(finger);
        Frame();
    }
    void Tap(Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }

    TestWorld headless;
    Canvas* canvas = nullptr;
};

} // namespace engine::test
