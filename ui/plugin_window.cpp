/*
 * Ties the form's ust作成 handler to the editor's temporary file. The file is read once the window
 * shows, and what was read is kept until the handler writes the reply and closes the form.
 */
#include "ui/plugin_window.h"

#include <optional>
#include <utility>

#include "core/files/safe_file_writer.h"
#include "ui/forms/application.h"
#include "ust/plugin_file.h"
#include "ust/plugin_reply.h"

namespace tovalune {
namespace {

// The editor's file as the window's ust作成 ends with it; owned by that handler.
class PluginTarget {
  public:
    PluginTarget(std::string path, TForm1& form) : path_(std::move(path)), form_(form) {}

    void Read() {
        PluginFile file = ReadPluginFile(path_);
        // Told now rather than after the user has set up the notes.
        RefuseReadOnlyTarget(path_);
        // Set last: if either call above throws, file_ stays empty and Write reads again.
        file_ = std::move(file);
    }

    void Write(const LineList& lines, const UstOptions& options, const LineList& body,
               const TBoinTable& boinTable) {
        if (!file_) Read();
        const LineList inserts = PluginInsertLines(lines, options, body, boinTable);
        SavePluginReply(path_, *file_, inserts);
        // Reached only once the save has returned, so one that throws leaves the window open.
        form_.Close();
    }

  private:
    std::string path_;
    TForm1& form_;
    std::optional<PluginFile> file_;
};

}  // namespace

std::string PluginCaption() { return std::string(kWindowCaption) + " – プラグイン"; }

std::unique_ptr<TForm1> StartPluginWindow(const std::string& path, TemplateSearch templates) {
    auto form = std::make_unique<TForm1>(std::move(templates), TemplateUse::bodyOnly);
    form->SetCaption(PluginCaption());
    auto target = std::make_shared<PluginTarget>(path, *form);
    // The copied pointer keeps the target alive after this function returns; form_ stays valid
    // because the form holds this handler.
    form->OnMakeUst = [target](const LineList& lines, const UstOptions& options,
                               const LineList& body, const TBoinTable& boinTable) {
        target->Write(lines, options, body, boinTable);
    };
    form->Show();
    CallHandler(*form, [&target] { target->Read(); });
    return form;
}

}  // namespace tovalune
