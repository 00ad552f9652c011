// Looks at the windows of a program running under Wine, from inside Wine,
// for the Windows smoke test. X tools see only Wine's virtual desktop.
//   win_probe window TITLE SECONDS    waits for the visible top-level window
//                                     TITLE; prints "WIDTH HEIGHT X Y" of its
//                                     client area (X, Y on the desktop)
//   win_probe icon PROGRAM ID         whether the Windows loader finds the
//                                     icon resource ID in PROGRAM (a Windows
//                                     path) as the program loads it
//   win_probe box CAPTION SECONDS     waits for a message box captioned
//                                     CAPTION while no other box is up; prints
//                                     its text in UTF-8
//   win_probe focus TITLE SECONDS     waits until the visible top-level window
//                                     TITLE is the foreground window and holds
//                                     the keyboard focus, where Wine hands a key
//   win_probe gone TITLE SECONDS      waits until no visible top-level window
//                                     is titled TITLE
//   win_probe button CAPTION SECONDS  waits for a message box captioned CAPTION
//                                     while no other box is up; prints "X Y",
//                                     the middle of its first button on the
//                                     desktop
// Exit status 0 when found, 1 when not within SECONDS (standard error then
// says which windows were up, which had the foreground and the focus), 2 on a
// usage error.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct TopWindow {
    HWND handle;
    std::wstring title;
    std::wstring className;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM found) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t title[256] = L"";
    wchar_t className[64] = L"";
    GetWindowTextW(window, title, 256);
    GetClassNameW(window, className, 64);
    reinterpret_cast<std::vector<TopWindow>*>(found)->push_back({window, title, className});
    return TRUE;
}

std::vector<TopWindow> visibleTopWindows() {
    std::vector<TopWindow> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::wstring widen(const char* text) {
    std::wstring wide;
    for (; *text; ++text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    }
    return wide;
}

void writeUtf8(std::FILE* stream, const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    std::fprintf(stream, "%s", bytes.c_str());
}

BOOL CALLBACK collectStaticText(HWND child, LPARAM text) {
    wchar_t className[64] = L"";
    GetClassNameW(child, className, 64);
    if (std::wcscmp(className, L"Static") == 0) {
        wchar_t buffer[1024] = L"";
        GetWindowTextW(child, buffer, 1024);
        *reinterpret_cast<std::wstring*>(text) += buffer;
    }
    return TRUE;
}

bool probeWindow(const std::wstring& title) {
    for (const TopWindow& window : visibleTopWindows()) {
        if (window.title == title) {
            RECT client{};
            POINT origin{0, 0};
            GetClientRect(window.handle, &client);
            ClientToScreen(window.handle, &origin);
            std::printf("%ld %ld %ld %ld\n", client.right - client.left, client.bottom - client.top, origin.x,
                        origin.y);
            return true;
        }
    }
    return false;
}

bool probeIcon(const std::wstring& program, int id) {
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        return false;
    }
    const bool found = LoadIconW(module, MAKEINTRESOURCEW(id)) != nullptr;
    FreeLibrary(module);
    return found;
}

// Message boxes are dialogs of the system class "#32770": the box captioned
// CAPTION when it is the only one up.
HWND onlyBox(const std::wstring& caption) {
    HWND match = nullptr;
    for (const TopWindow& window : visibleTopWindows()) {
        if (window.className != L"#32770") {
            continue;
        }
        if (window.title != caption) {
            return nullptr;
        }
        match = window.handle;
    }
    return match;
}

bool probeBox(const std::wstring& caption) {
    const HWND box = onlyBox(caption);
    if (!box) {
        return false;
    }
    std::wstring text;
    EnumChildWindows(box, collectStaticText, reinterpret_cast<LPARAM>(&text));
    writeUtf8(stdout, text);
    std::printf("\n");
    return true;
}

BOOL CALLBACK findFirstButton(HWND child, LPARAM found) {
    wchar_t className[64] = L"";
    GetClassNameW(child, className, 64);
    if (std::wcscmp(className, L"Button") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

bool probeButton(const std::wstring& caption) {
    const HWND box = onlyBox(caption);
    HWND button = nullptr;
    if (!box) {
        return false;
    }
    EnumChildWindows(box, findFirstButton, reinterpret_cast<LPARAM>(&button));
    RECT area{};
    if (!button || !GetWindowRect(button, &area)) {
        return false;
    }
    std::printf("%ld %ld\n", (area.left + area.right) / 2, (area.top + area.bottom) / 2);
    return true;
}

// The foreground window is TITLE and the keyboard focus is on it or inside
// it: Wine hands a key to the foreground thread's focus window.
bool probeFocus(const std::wstring& title) {
    GUITHREADINFO foreground{};
    foreground.cbSize = sizeof foreground;
    if (!GetGUIThreadInfo(0, &foreground) || !foreground.hwndActive || !foreground.hwndFocus) {
        return false;
    }
    if (foreground.hwndFocus != foreground.hwndActive && !IsChild(foreground.hwndActive, foreground.hwndFocus)) {
        return false;
    }
    for (const TopWindow& window : visibleTopWindows()) {
        if (window.handle == foreground.hwndActive) {
            return window.title == title;
        }
    }
    return false;
}

bool probeGone(const std::wstring& title) {
    for (const TopWindow& window : visibleTopWindows()) {
        if (window.title == title) {
            return false;
        }
    }
    return true;
}

void writeWindow(std::FILE* stream, HWND window) {
    wchar_t title[256] = L"";
    wchar_t className[64] = L"";
    GetWindowTextW(window, title, 256);
    GetClassNameW(window, className, 64);
    std::fprintf(stream, "\"");
    writeUtf8(stream, title);
    std::fprintf(stream, "\" (");
    writeUtf8(stream, className);
    std::fprintf(stream, ")");
}

// What a test that gave up should say it saw.
void describeWindows() {
    std::fprintf(stderr, "win_probe: the visible top-level windows:");
    const std::vector<TopWindow> windows = visibleTopWindows();
    for (const TopWindow& window : windows) {
        std::fprintf(stderr, " ");
        writeWindow(stderr, window.handle);
    }
    std::fprintf(stderr, windows.empty() ? " none\n" : "\n");
    GUITHREADINFO foreground{};
    foreground.cbSize = sizeof foreground;
    if (!GetGUIThreadInfo(0, &foreground) || !foreground.hwndActive) {
        std::fprintf(stderr, "win_probe: no window has the foreground\n");
        return;
    }
    std::fprintf(stderr, "win_probe: the foreground window: ");
    writeWindow(stderr, foreground.hwndActive);
    std::fprintf(stderr, "; the keyboard focus: ");
    if (foreground.hwndFocus) {
        writeWindow(stderr, foreground.hwndFocus);
    } else {
        std::fprintf(stderr, "none");
    }
    std::fprintf(stderr, "\n");
}

bool probe(const std::string& command, const std::wstring& name) {
    if (command == "window") {
        return probeWindow(name);
    }
    if (command == "box") {
        return probeBox(name);
    }
    if (command == "button") {
        return probeButton(name);
    }
    return command == "focus" ? probeFocus(name) : probeGone(name);
}

}  // namespace

int main(int argumentCount, char** arguments) {
    const std::string command = argumentCount == 4 ? arguments[1] : "";
    if (command != "window" && command != "icon" && command != "box" && command != "focus" && command != "gone" &&
        command != "button") {
        std::fprintf(stderr, "usage: win_probe window|box|focus|gone|button NAME SECONDS | icon PROGRAM ID\n");
        return 2;
    }
    // Plain "\n" line ends for the shell that reads the answers.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring name = widen(arguments[2]);
    if (command == "icon") {
        return probeIcon(name, std::atoi(arguments[3])) ? 0 : 1;
    }
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(std::atoi(arguments[3])) * 1000;
    do {
        if (probe(command, name)) {
            return 0;
        }
        Sleep(100);
    } while (static_cast<LONG>(deadline - GetTickCount()) > 0);
    describeWindows();
    return 1;
}
