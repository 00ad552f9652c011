// Files dropped on the canvas or chosen with the page's file button
// (index.html's #picture-files). The browser hands their bytes over only
// asynchronously, so the page reads them first, writes them into the
// in-memory file system, one folder per drop, and then posts the window one
// WM_DROPFILES, as Windows does. A drop's paths are its files' own names,
// relative to its folder, which is the working folder while the window takes
// the message: a message about a file shows the name the user knows.
#include "platform/drop_query.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

struct HDROP__ {
    std::string folder;
    std::vector<std::string> paths;  // UTF-8, relative to `folder`
};

namespace {

// The picture intake's file limit (images/user_picture.h): a larger file is
// refused by its size alone, so the page does not copy its bytes.
constexpr double largestCopiedFileBytes = 256.0 * 1024 * 1024;

std::set<HDROP>& liveDrops() {
    static std::set<HDROP> live;
    return live;
}

// Listens once for files dropped on the canvas and chosen with the button.
// A file the page keeps no bytes of stands in the file system with its
// size, and reading it fails: one beyond the limit, or one the browser
// could not read. A dropped folder is an empty folder of its name.
// Then _layerfoldFilesArrived takes Module.arrivedDrop.
EM_JS(void, listenForPageFiles, (double largestCopiedBytes), {
    const state = {taking: false, drops: 0, queue: Promise.resolve()};
    Module.pageFiles = state;

    const standIn = function(path, size) {
        FS.writeFile(path, new Uint8Array(0));
        const node = FS.lookupPath(path).node;
        const getattr = node.node_ops.getattr;
        node.node_ops = Object.assign({}, node.node_ops, {getattr: function(asked) {
            const attributes = getattr(asked);
            attributes.size = size;
            return attributes;
        }});
        node.stream_ops = Object.assign({}, node.stream_ops, {read: function() {
            throw new FS.ErrnoError(29); /* EIO */
        }});
    };
    /* A name the file system cannot hold (a synthetic drop may bring one) is replaced. */
    const usableName = function(name) {
        name = String(name).split('/').join('_').split(String.fromCharCode(0)).join('_');
        return name === "" || name === '.' || name === '..' ? '(no name)' : name;
    };
    /* Where a file goes in the drop: its name in the drop folder, or in a folder
       (2), (3) ... there when the drop has a file of that name already. */
    const place = function(folder, name) {
        let where = folder;
        for (let copy = 2; FS.analyzePath(where + '/' + name).exists; ++copy) {
            where = folder + '/(' + copy + ')';
        }
        FS.mkdirTree(where);
        return where + '/' + name;
    };
    const arrive = function(entries) {
        if (!state.taking || entries.length === 0) {
            return;
        }
        const folder = '/dropped/' + (++state.drops);
        const reading = entries.map(function(entry) {
            if (entry.isFolder || entry.file.size > largestCopiedBytes) {
                return null;
            }
            return entry.file.arrayBuffer().catch(function() { return undefined; });
        });
        state.queue = state.queue.then(function() { return Promise.all(reading); }).then(function(contents) {
            FS.mkdirTree(folder);
            const paths = entries.map(function(entry, index) {
                const path = place(folder, usableName(entry.name));
                if (entry.isFolder) {
                    FS.mkdir(path);
                } else if (contents[index]) {
                    FS.writeFile(path, new Uint8Array(contents[index]), {canOwn: true});
                } else {
                    standIn(path, Math.max(entry.file.size, 1));
                }
                return path.substring(folder.length + 1);
            });
            Module.arrivedDrop = {folder: folder, paths: paths};
            _layerfoldFilesArrived();
            Module.arrivedDrop = null;
        }).catch(function(error) {
            /* The drops after this one still come in. */
            console.error("layerfold: files dropped on the page could not be taken: " + error);
        });
    };

    const canvas = document.getElementById('canvas');
    const carriesFiles = function(event) {
        return event.dataTransfer && Array.from(event.dataTransfer.types).indexOf('Files') >= 0;
    };
    /* Files dropped beside the canvas are refused: the browser would leave the page for them. */
    window.addEventListener('dragover', function(event) {
        if (carriesFiles(event)) {
            event.preventDefault();
            event.dataTransfer.dropEffect = event.target === canvas && state.taking ? 'copy' : 'none';
        }
    });
    window.addEventListener('drop', function(event) {
        event.preventDefault();
        if (event.target !== canvas || !event.dataTransfer) {
            return;
        }
        /* The items tell a folder from a file; they must be read before the handler returns. */
        const entries = [];
        Array.from(event.dataTransfer.items || []).forEach(function(item) {
            if (item.kind !== 'file') {
                return;
            }
            const file = item.getAsFile();
            const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
            if (file || entry) {
                entries.push({name: entry ? entry.name : file.name, file: file, isFolder: !!entry && entry.isDirectory});
            }
        });
        arrive(entries);
    });
    const button = document.getElementById('picture-files');
    if (button) {
        button.addEventListener('change', function() {
            arrive(Array.from(button.files).map(function(file) { return {name: file.name, file: file, isFolder: false}; }));
            /* The same file chosen again is a choice again. */
            button.value = "";
        });
    }
});

EM_JS(void, setPageTakesFiles, (int taking), {
    Module.pageFiles.taking = taking !== 0;
    const button = document.getElementById('picture-files');
    if (button) {
        button.disabled = taking === 0;
    }
});

// 0: the arrived drop's folder; 1 + i: its path i.
EM_JS(int, arrivedDropCount, (), { return Module.arrivedDrop.paths.length; });
EM_JS(int, arrivedDropTextBytes, (int which), {
    const drop = Module.arrivedDrop;
    return lengthBytesUTF8(which === 0 ? drop.folder : drop.paths[which - 1]) + 1;
});
EM_JS(void, copyArrivedDropText, (int which, char* out, int size), {
    const drop = Module.arrivedDrop;
    stringToUTF8(which === 0 ? drop.folder : drop.paths[which - 1], out, size);
});

// After the current frame, when the window has read the files.
EM_JS(void, removeDropFolderSoon, (const char* folder), {
    const removed = UTF8ToString(folder);
    setTimeout(function() {
        const remove = function(path) {
            if (FS.isDir(FS.stat(path).mode)) {
                FS.readdir(path).filter(function(name) { return name !== '.' && name !== '..'; })
                    .forEach(function(name) { remove(path + '/' + name); });
                FS.rmdir(path);
            } else {
                FS.unlink(path);
            }
        };
        remove(removed);
    }, 0);
});

std::string arrivedDropText(int which) {
    std::string text(static_cast<std::size_t>(arrivedDropTextBytes(which)), '\0');
    copyArrivedDropText(which, &text[0], static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

HWND newestWindowTakingFiles() {
    const auto& windows = webLayer().windows;
    const auto found =
        std::find_if(windows.rbegin(), windows.rend(), [](HWND window) { return window->acceptsFiles; });
    return found == windows.rend() ? nullptr : *found;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void layerfoldFilesArrived() {
    HDROP drop = new HDROP__{arrivedDropText(0), {}};
    for (int index = 0; index < arrivedDropCount(); ++index) {
        drop->paths.push_back(arrivedDropText(1 + index));
    }
    liveDrops().insert(drop);
    if (HWND window = newestWindowTakingFiles()) {
        post(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    } else {
        DragFinish(drop);
    }
}

LRESULT dispatchDroppedFiles(const MSG& message) {
    const auto drop = reinterpret_cast<HDROP>(message.wParam);
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    if (liveDrops().count(drop)) {
        std::filesystem::current_path(drop->folder, error);
    }
    const LRESULT result = message.hwnd->procedure(message.hwnd, message.message, message.wParam, message.lParam);
    std::filesystem::current_path(working, error);
    return result;
}

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
    if (!ownsWindow(window)) {
        return;
    }
    static bool listening = false;
    if (!listening) {
        listening = true;
        listenForPageFiles(largestCopiedFileBytes);
    }
    window->acceptsFiles = accept != FALSE;
    setPageTakesFiles(newestWindowTakingFiles() ? 1 : 0);
}

UINT WINAPI DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT bufferLength) {
    return liveDrops().count(drop) ? answerDragQuery(drop->paths, index, buffer, bufferLength) : 0;
}

void WINAPI DragFinish(HDROP drop) {
    if (liveDrops().erase(drop)) {
        removeDropFolderSoon(drop->folder.c_str());
        delete drop;
    }
}
