// A fixture for tests of the shell against the real SDL layer: message boxes
// are recorded and answered by script, platform calls recorded, and the
// shell started afresh.
#pragma once

#include "platform/sdl/test_seam.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class Scene;

// One frame of the scene as the main loop draws it: with the key table and
// the settings of the shell.
void drawFrameAsTheLoopDoes(Scene& scene);

// One frame as the main loop draws it, with the pointer over this pixel of
// the window (rows from the bottom, in a client area `windowHeight` high).
void drawFrameWithPointerOver(Scene& scene, int pixelX, int pixelY, int windowHeight);
// The back buffer's RGBA at this pixel in a frame drawn with the inspector
// off and the cross out of the window.
std::array<std::uint8_t, 4> pixelWithoutInspector(Scene& scene, int pixelX, int pixelY);

// A key-down and a key-up as the window procedure gets them; the key stays
// held in between.
void pressKey(std::uint8_t key);
void releaseKey(std::uint8_t key);
// Whether `key` has a press left for a one-shot action to take, or the main
// loop's Escape to see.
bool pressStillWaiting(std::uint8_t key);

// The settings' language as 1 = English, 0 = Slovak, and its setting so.
int englishNow();
void useEnglish(int english);

struct ExpectedBox {
    std::string text;
    std::string caption;
    UINT type;
    bool ownedByWindow;  // owner is the window that was open when it was shown
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Answers for the coming Yes/No boxes, in order; other boxes answer OK.
    void answerYesNo(std::initializer_list<int> answers);
    // Runs `action` when the box with this text is shown, before it is answered.
    void onBox(const std::string& text, std::function<void()> action);

    // Checks the boxes shown so far against the expected ones, in order.
    void expectBoxes(const std::vector<ExpectedBox>& expected) const;

    // True when `name` was called; and its position in the call log (or -1).
    static bool called(const std::string& name);
    static int firstCall(const std::string& name, int from = 0);
    static int lastCall(const std::string& name);
    // Whether the cursor was visible after the first `calls` logged calls,
    // replayed from the ShowCursor calls in the log.
    bool cursorVisibleAfter(int calls) const;

    // Opens the render window as the program does and expects success.
    void openWindow(bool wantFullscreen = false, int width = 800, int height = 600);
    // Handles the messages the system sends a new window (showing, focus)
    // for a while, so they cannot overturn what the test sets up next.
    static void settleMessages();
    // Destroys the scene and closes the window as the exit sequence does.
    void closeWindow();

    std::vector<platform_seam::MessageBoxCall> boxes;

private:
    std::deque<int> yesNoAnswers;
    std::vector<std::pair<std::string, std::function<void()>>> boxActions;
    std::vector<HWND> windowAtBox;
    bool cursorVisibleAtStart = true;
};

// A shell with its 800 x 600 window open at 24 bits, the cursor outside it.
class OpenWindowTest : public ShellTest {
protected:
    void SetUp() override;
};

// The back buffer's RGB pixels of a box, from its lower-left corner.
std::vector<std::uint8_t> backBufferPixels(int x, int y, int width, int height);
