// A small X11 tool for the program tests: finds windows by name, reports
// their geometry, visual and decoration, and asks them to close the way a
// window manager does.
//
//   x_probe find NAME         ids (hex) of the windows named NAME
//   x_probe geometry ID       width height x y
//   x_probe visual ID         "rgba=1 double=1 depth=24"
//   x_probe decoration ID     "borderless" or "decorated"
//   x_probe close ID          sends WM_DELETE_WINDOW
//   x_probe viewable ID       "viewable", "unviewable" or "unmapped"; status 0
//                             only when viewable (it can take the focus)
//   x_probe focused ID        the id of the window with the input focus (or
//                             "none", "pointer-root"); status 0 only when that
//                             is ID or a window inside it
//   x_probe keydown POSITION  presses the key at an XKB position (AE01 …)
//   x_probe keyup POSITION    releases it
//   x_probe selection NAME    the text the owner of the selection NAME
//                             (CLIPBOARD …) gives, as UTF-8
#include "keyboard/xkb_position.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Returns an empty string both when the property is missing and when its items are not bytes, so
// callers can't tell those apart. Any property type is accepted, so STRING and UTF8_STRING names
// both come through as raw bytes, with no conversion between encodings.
std::string propertyText(Display* display, Window window, const char* atomName) {
    Atom property = XInternAtom(display, atomName, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length is counted in 32-bit units: 1024 of them read at most 4096 bytes, and a longer
    // text is cut there. A missing property also returns Success, but with no data, hence the
    // second test.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        // The count is in items, which equals the number of bytes only at format 8.
        if (format == 8) {
            text.assign(reinterpret_cast<char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

// Walks the window tree depth first, adding a parent before its children. The two names are joined
// by "or", so a window carrying the name in both properties is still listed once.
void findByName(Display* display, Window window, const std::string& name, std::vector<Window>& found) {
    if (propertyText(display, window, "_NET_WM_NAME") == name || propertyText(display, window, "WM_NAME") == name) {
        found.push_back(window);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &childCount)) {
        for (unsigned int i = 0; i < childCount; ++i) {
            findByName(display, children[i], name, found);
        }
        // Xlib gives a null list for a window without children.
        if (children) {
            XFree(children);
        }
    }
}

int visual(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return 1;
    }
    // glXGetConfig needs an XVisualInfo, while the attributes hold only a Visual, so the visual is
    // looked up again by its id. VisualIDMask makes that id the one field of the pattern that
    // counts.
    XVisualInfo pattern{};
    pattern.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &pattern, &count);
    if (!info || count < 1) {
        return 1;
    }
    int rgba = 0;
    int doubleBuffer = 0;
    int depth = 0;
    glXGetConfig(display, info, GLX_RGBA, &rgba);
    glXGetConfig(display, info, GLX_DOUBLEBUFFER, &doubleBuffer);
    glXGetConfig(display, info, GLX_DEPTH_SIZE, &depth);
    std::printf("rgba=%d double=%d depth=%d\n", rgba, doubleBuffer, depth);
    XFree(info);
    return 0;
}

// A window without the hints counts as decorated; the answer is in the printed word, as the status
// is 0 either way.
int decoration(Display* display, Window window) {
    Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool borderless = false;
    if (XGetWindowProperty(display, window, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib hands format 32 data over as an array of C longs, even where a long has 64 bits.
        // Field 0 holds the flags and field 2 the decorations, so at least three items are needed.
        // Fields 2, 0, 0 mean borderless; 2, 0, 1 mean decorated, and so do 0, 0, 0, because the
        // flag saying that field 2 is valid is not set.
        const long* fields = reinterpret_cast<const long*>(data);
        const long decorationsFlag = 1L << 1;
        borderless = count >= 3 && (fields[0] & decorationsFlag) && fields[2] == 0;
        XFree(data);
    }
    std::puts(borderless ? "borderless" : "decorated");
    return 0;
}

// Returns once the request is sent, without waiting for the window to go; a caller has to watch
// for that itself.
int close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return 1;
    }
    // Indexed by map_state, so the order must stay that of IsUnmapped (0), IsUnviewable (1) and
    // IsViewable (2). Unviewable means mapped, but with an unmapped ancestor.
    const char* states[] = {"unmapped", "unviewable", "viewable"};
    std::puts(states[attributes.map_state]);
    return attributes.map_state == IsViewable ? 0 : 1;
}

// Climbs from inner through its parents until it meets outer or runs past the root. A window
// counts as inside itself, and the loop condition is tested first, so outer may also be the root.
bool isInside(Display* display, Window inner, Window outer) {
    const Window root = DefaultRootWindow(display);
    while (inner != outer) {
        if (inner == root || inner == None) {
            return false;
        }
        Window rootOfTree = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, inner, &rootOfTree, &parent, &children, &childCount)) {
            return false;
        }
        // The child list is not used here, but XQueryTree allocates it on each step up.
        if (children) {
            XFree(children);
        }
        inner = parent;
    }
    return true;
}

int focused(Display* display, Window window) {
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // These two values are not window ids, so they must be handled before isInside queries the
    // tree.
    if (focus == None || focus == PointerRoot) {
        std::puts(focus == None ? "none" : "pointer-root");
        return 1;
    }
    // Printed before the comparison, so a caller that gets status 1 still learns which window has
    // the focus.
    std::printf("0x%lx\n", focus);
    return isInside(display, focus, window) ? 0 : 1;
}

// 1 when the selection has no owner, or it gives no text within two seconds.
int selectionText(Display* display, const char* selectionName) {
    const Atom selection = XInternAtom(display, selectionName, False);
    if (XGetSelectionOwner(display, selection) == None) {
        return 1;
    }
    const Atom target = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "X_PROBE_SELECTION", False);
    // The owner delivers its text as a property on a window of the requestor's, so one is made for
    // it; it is never mapped and goes when the display is closed.
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, selection, target, property, requestor, CurrentTime);
    XFlush(display);
    XEvent event{};
    for (int waited = 0; !XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event); ++waited) {
        // 200 sleeps of 10 ms make the two seconds.
        if (waited == 200) {
            return 1;
        }
        usleep(10000);
    }
    // The owner answered, but could not convert the selection to UTF8_STRING.
    if (event.xselection.property == None) {
        return 1;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, requestor, property, 0, 1L << 24, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data) {
        return 1;
    }
    // The text goes out as it is, with no newline added. A reply in another format, such as the
    // format 32 one that announces an incremental transfer, writes nothing and gives status 1.
    std::fwrite(data, 1, format == 8 ? count : 0, stdout);
    XFree(data);
    return format == 8 ? 0 : 1;
}

}  // namespace

// Status 0 means success or yes, 1 failure or no, and 2 a wrong argument count, no display or an
// unknown command.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_probe find|geometry|visual|decoration|close|viewable|focused|keydown|keyup|selection ARG\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_probe: no display\n");
        return 2;
    }
    const std::string command = argv[1];
    int status = 0;
    if (command == "find") {
        std::vector<Window> found;
        findByName(display, DefaultRootWindow(display), argv[2], found);
        for (Window window : found) {
            std::printf("0x%lx\n", window);
        }
        status = found.empty() ? 1 : 0;
    } else if (command == "keydown" || command == "keyup") {
        status = pressKeyAt(display, argv[2], command == "keydown") ? 0 : 1;
    } else if (command == "selection") {
        status = selectionText(display, argv[2]);
    } else {
        // Base 0 takes the 0x form that find prints, as well as decimal.
        const Window window = std::strtoul(argv[2], nullptr, 0);
        if (command == "geometry") {
            XWindowAttributes attributes;
            Window child = 0;
            int x = 0;
            int y = 0;
            status = XGetWindowAttributes(display, window, &attributes) ? 0 : 1;
            // The attributes give a position relative to the parent, which may be a window
            // manager's frame, so the window's own origin is translated into root coordinates
            // instead.
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            std::printf("%d %d %d %d\n", attributes.width, attributes.height, x, y);
        } else if (command == "visual") {
            status = visual(display, window);
        } else if (command == "decoration") {
            status = decoration(display, window);
        } else if (command == "close") {
            status = close(display, window);
        } else if (command == "viewable") {
            status = viewable(display, window);
        } else if (command == "focused") {
            status = focused(display, window);
        } else {
            status = 2;
        }
    }
    XCloseDisplay(display);
    return status;
}
