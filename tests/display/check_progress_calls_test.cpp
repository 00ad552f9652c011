// What the check tells its progress line, in a real scene: before each view's
// run how many squares have their rows, of how many in all, and at the end
// every one of them.
#include "scene/check/check_runs.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <utility>
#include <vector>

namespace {

class CheckProgressCalls : public ShellTest {};

TEST_F(CheckProgressCalls, CountTheRowsBeforeEachViewsRunAndAllAtTheEnd) {
    openWindow(false, 800, 600);
    Scene& scene = *shell().currentScene;
    scene.resize(800, 600);
    std::vector<std::pair<int, int>> heard;
    CheckReport report;
    ASSERT_TRUE(scene.check(RendererKind::fixedFunction, false, report,
                            [&heard](int done, int total) { heard.emplace_back(done, total); }));
    closeWindow();
    const int rows = static_cast<int>(report.rows.size());
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(viewCount * checkRunCount + 1));
    // Each view's run adds its squares' rows: previews and squares.
    std::vector<std::pair<int, int>> expected;
    int done = 0;
    for (int view = 0; view < viewCount; ++view) {
        for (int run = 0; run < checkRunCount; ++run) {
            expected.emplace_back(done, rows);
            ViewSquares squares;
            makeViewSquares(viewTable[view].view, checkRunInputs(checkRuns[run], 0), squares);
            done += squares.count;
        }
    }
    expected.emplace_back(rows, rows);
    EXPECT_EQ(done, rows);
    EXPECT_EQ(heard, expected);
}

}  // namespace
