// A saved file leaves the program's memory as a download: its bytes in a
// Blob, fetched through a link with the file's name.
#include "platform/saved_file.h"

#include <emscripten/emscripten.h>

EM_JS(void, downloadFile, (const char* path), {
    const name = UTF8ToString(path);
    const bytes = FS.readFile(name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = name.substring(name.lastIndexOf('/') + 1);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
});

void offerSavedFile(const std::string& pathUtf8) { downloadFile(pathUtf8.c_str()); }
