// The window's commands on long lists, measured in this process through the form layer as the
// commands run them, with the events they cause handled, for one toolkit (Qt on Linux, Win32 on
// Windows). Prints one line per figure: "LINES COMMAND SECONDS"; no figure fails it.
//   window_bench [LINES...]   open, clean, undo and make for each size (2500 20000 200000)
//   window_bench --start      prints, when the window is shown, the wall clock in nanoseconds
//                             since 1970, for a caller that noted when it started the program
// open is the open command after its dialog (the list file read into the editor), clean the clean
// button, undo Ctrl+Z's step taken back, make the make command after its dialog (the editor's
// lines read, the UST built and saved).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/window_events.h"
#include "tests/support/test_files.h"
#include "ui/forms/application.h"
#include "ui/main_form.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace {

using tovalune::TForm1;
namespace fs = std::filesystem;

// The templates the build copies beside the program: a path of the build machine may mean
// nothing where the program runs (wine).
fs::path TemplateFolder(const char* argv0) {
    return fs::absolute(fs::path(argv0)).parent_path() / "window_bench_data";
}

// Lines of ten kana with a blank and half-width letters for the clean to take out, in Shift-JIS.
std::string ListOf(std::size_t lines) {
    // あいうえお かきくけこ ab
    const std::string line =
        "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8 \x82\xa9\x82\xab\x82\xad\x82\xaf\x82\xb1 ab\r\n";
    std::string text;
    text.reserve(line.size() * lines);
    for (std::size_t i = 0; i < lines; ++i) text += line;
    return text;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    tovalune::bench::ProcessPendingEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(std::size_t lines) {
    const tovalune::test::TempFolder scratch;
    const std::string list = (scratch.Path() / "list.txt").string();
    tovalune::test::WriteBytes(list, ListOf(lines));
    TForm1 form;
    form.Show();
    tovalune::bench::ProcessPendingEvents();
    const tovalune::UstOptions options;
    const std::string ust = (scratch.Path() / "out.ust").string();
    const double open = Seconds([&] { form.OpenList(list); });
    const double clean = Seconds([&] { form.Button2Click(); });
    const double undo = Seconds([&] { form.Memo1->Undo(); });
    const double make = Seconds([&] {
        tovalune::SaveUstToFile(ust, form.Memo1->Lines(), options, *form.HeaderList, *form.BodyList,
                                form.BoinTable, tovalune::Overwrite::allow);
    });
    std::printf("%zu open %.3f\n%zu clean %.3f\n%zu undo %.3f\n%zu make %.3f\n", lines, open, lines,
                clean, lines, undo, lines, make);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    tovalune::TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    // The window reads its templates from the current folder, as it does started there.
    fs::current_path(TemplateFolder(argv[0]));
    if (argc == 2 && std::string(argv[1]) == "--start") {
        TForm1 form;
        form.Show();
        tovalune::bench::ProcessPendingEvents();
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        return 0;
    }
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty()) sizes = {2500, 20000, 200000};
    for (const std::size_t lines : sizes) Measure(lines);
    return 0;
}
