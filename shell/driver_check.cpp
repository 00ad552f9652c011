/*
 * Carries a check from its options to an exit status. The report folder is made first, then the
 * hidden window is opened with its scene, and the scene fills a CheckReport that is printed as a
 * table and, when a folder was given, written out as files. Progress and errors go to standard
 * error, so standard output holds the table alone. The window and its current scene are shared
 * through shell(), and the scene has to go before the window closes.
 */
#include "shell/driver_check.h"

#include "images/png_writer.h"
#include "platform/folder_making.h"
#include "platform/path_separator.h"
#include "platform/reasons.h"
#include "platform/replace_file.h"
#include "platform/shown_text.h"
#include "platform/terminal.h"
#include "scene/check/check_progress.h"
#include "scene/frame_timer.h"
#include "scene/render/renderer_table.h"
#include "scene/scene.h"
#include "shell/hidden_window.h"
#include "shell/render_window.h"
#include "shell/shell.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string driverString(GLenum name) {
    // glGetString returns null on failure, for instance without a current context, and a
    // std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "(not given)";
}

// The pictures of the wrong squares, then check.json, which names them.
std::string writeReport(const CheckReport& report, const std::string& folder) {
    // "out" becomes "out/", while "out/" stays as it is. The caller passes no empty folder, which
    // would turn into the root "/".
    const std::string prefix = folder + (!folder.empty() && isPathSeparator(folder.back()) ? "" : "/");
    for (const CheckRow& row : report.rows) {
        if (!row.picture) {
            continue;
        }
        const std::string path = prefix + pictureFileName(row);
        // The first failure ends the writing. As check.json comes last, it is not written when a
        // picture it would name is missing; pictures already written stay in the folder.
        if (const Result<void> written = writePngFile(path, *row.picture); !written) {
            return "layerfold: --check-report: " + escapedControlCharacters(path) + ": " + written.reason().text();
        }
    }
    const std::string path = prefix + "check.json";
    const std::string json = checkJson(report);
    const Result<void> written = writeTextReplacing(path, json);
    if (!written) {
        return "layerfold: --check-report: " + escapedControlCharacters(path) + ": " + written.reason().text();
    }
    return {};
}

// The report's folder, made with its missing parents before a check that
// can take seconds. Empty when it is there.
std::string reportFolderError(const std::string& folder) {
    // An empty name means no report was asked for, which is no error.
    if (folder.empty()) {
        return {};
    }
    const Result<void> made = makeFolderWithParents(folder);
    return made ? std::string() : "layerfold: --check-report: " + escapedControlCharacters(made.reason().text());
}

// Needs the hidden window open with its scene. The drawing target is local to this function, so it
// is released on return, while the caller still has the window open.
int checkInWindow(const CommandLine& commandLine, Scene& scene) {
    // An RGBA8 target of its own, so that alpha is compared too: the window's
    // pixel format may keep none. Without one, the window where it has the size.
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(commandLine.width, commandLine.height);
    // frameTarget is asked only when the first target could not be made. It leaves `target` null
    // when the window already has the frame's size, so null past this point means drawing into the
    // window.
    if (!target && !frameTarget(commandLine.width, commandLine.height, target)) {
        return 1;
    }
    scene.resize(commandLine.width, commandLine.height);
    // A null result means the renderer was chosen; otherwise it is the name of what the driver
    // lacks, which goes into the message.
    if (const char* missing = scene.chooseRenderer(commandLine.renderer, shell().settings.lasting)) {
        std::fprintf(stderr, "layerfold: --renderer %s: this driver has no %s\n",
                     rendererRow(commandLine.renderer).name, missing);
        return 1;
    }
    CheckReport report;
    report.vendor = driverString(GL_VENDOR);
    report.version = driverString(GL_VERSION);
    report.rendererString = driverString(GL_RENDERER);
    report.renderer = commandLine.renderer;
    report.width = commandLine.width;
    report.height = commandLine.height;
    const auto start = std::chrono::steady_clock::now();
    const FrameTimer sinceStart;
    CheckProgress progress(sinceStart, isTerminal(stderr));
    const auto showProgress = [&progress](int done, int total) {
        std::fputs(progress.squaresChecked(done, total).c_str(), stderr);
        std::fflush(stderr);
    };
    // The lambda is called back during the check, so `progress` has to outlive this call.
    const bool checked = scene.check(commandLine.renderer, !commandLine.checkReportFolder.empty(), report, showProgress);
    // The progress output is ended before anything else is printed, whether the check succeeded or
    // not.
    std::fputs(progress.finished().c_str(), stderr);
    if (!checked) {
        std::fprintf(stderr, "layerfold: --check: not enough memory to check a %dx%d frame\n", commandLine.width,
                     commandLine.height);
        return 1;
    }
    // Taken before the report is written, so the time covers the check and not the files.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fputs(checkTable(report).c_str(), stdout);
    // Flushed here so that the table is out before writeReport can fail with a message on the
    // other stream.
    std::fflush(stdout);
    if (!commandLine.checkReportFolder.empty()) {
        if (const std::string error = writeReport(report, commandLine.checkReportFolder); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // A report that cannot be written outranks the verdict: the status is 2 even when
            // squares disagree, and the table above still shows them.
            return 2;
        }
    }
    return report.allAgree() ? 0 : 1;
}

}  // namespace

int checkFromCommandLine(const CommandLine& commandLine) {
    if (const std::string error = reportFolderError(commandLine.checkReportFolder); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (const int status = openHiddenWindow(commandLine); status != 0) {
        return status;
    }
    const int status = checkInWindow(commandLine, *shell().currentScene);
    // The scene is destroyed while its window is still open, on failed checks too, since
    // checkInWindow returns here in every case.
    shell().currentScene.reset();
    closeRenderWindow();
    return status;
}
