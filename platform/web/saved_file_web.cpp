// A saved file leaves the program's memory as a download: its bytes in a
// Blob, fetched through a link with the file's name. The user never sees the
// path in memory, only the downloaded file's name.
#include "platform/saved_file.h"

#include <emscripten/emscripten.h>

EM_JS(void, downloadFile, (const char* path, const char* name), {
    const bytes = FS.readFile(UTF8ToString(path));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = UTF8ToString(name);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
});

std::string offerSavedFile(const std::string& pathUtf8) {
    const std::string name = pathUtf8.substr(pathUtf8.rfind('/') + 1);
    downloadFile(pathUtf8.c_str(), name.c_str());
    return name;
}
