// The window the command line draws in without showing it: opened with its
// scene at the frame's size, and a buffer the frame's size to draw into.
#pragma once

#include "scene/output/frame_capture.h"
#include "shell/command_line.h"

#include <memory>

// Checks for the data folder and a place to draw (an X server, or EGL
// without one), then opens the hidden window of `commandLine`'s size with its
// scene. 0 when open; else the exit status, its reason printed as one line.
int openHiddenWindow(const CommandLine& commandLine);

// Where a frame of `width` x `height` is drawn: the hidden window's back
// buffer, whose pixel format is the program's window's (so its frame is the
// window's to the last bit; a framebuffer object's rounds some halves the
// other way), or, where the window could not be made as large, a
// framebuffer object into `target`. False, the reason printed, where neither.
bool frameTarget(std::int32_t width, std::int32_t height, std::unique_ptr<OffscreenTarget>& target);
