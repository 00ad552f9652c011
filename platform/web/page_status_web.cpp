#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

// A line of the layer's own under the canvas: the page's status line is
// Emscripten's, which empties it once the program runs.
EM_JS(void, setPageNotice, (const char* text), {
    let notice = document.getElementById('webgl-notice');
    if (!notice) {
        notice = document.createElement('div');
        notice.id = 'webgl-notice';
        notice.setAttribute('role', 'status');
        notice.style.textAlign = 'center';
        notice.style.padding = '4px';
        document.getElementById('canvas').insertAdjacentElement('afterend', notice);
    }
    notice.textContent = UTF8ToString(text);
    notice.hidden = notice.textContent.length === 0;
});

EM_JS(int, browserHasWebGl, (), {
    return document.createElement('canvas').getContext('webgl') ? 1 : 0;
});

void showPageStatus(const char* text) { setPageNotice(text); }

bool browserOffersWebGl() { return browserHasWebGl() != 0; }
