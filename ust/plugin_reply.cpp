#include "ust/plugin_reply.h"

#include <algorithm>

#include "core/files/safe_file_writer.h"
#include "core/text/core_messages.h"
#include "core/text/tovalune_error.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

constexpr std::string_view kInsertHead = "[#INSERT]";
constexpr std::string_view kDeleteHead = "[#DELETE]";
constexpr std::string_view kTrackEnd = "[#TRACKEND]";

// The key of a "key=value" line, without the blanks around it.
std::string_view KeyOf(std::string_view line) {
    std::string_view key = line.substr(0, line.find('='));
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    return key;
}

// The body template as the inserted notes take it: a Tempo line would set the song's tempo from
// that note on, and a line the editor cannot read would make it reject the whole reply.
LineList BodyForInserts(const LineList& body) {
    LineList lines;
    for (std::size_t i = 0; i < body.Count(); ++i) {
        const std::string_view line = body[i];
        if (line.find('=') == std::string_view::npos || line.find("[#") != std::string_view::npos) {
            throw TovaluneError(PluginBodyLineMessage(i + 1));
        }
        if (KeyOf(line) != "Tempo") lines.Add(line);
    }
    return lines;
}

// Every line of the builder's notes holds "=" but the section heads and the track's end, since
// the body lines were checked to hold one.
class InsertSink final : public UstLineSink {
  public:
    explicit InsertSink(LineList& lines) : lines_(lines) {}
    void Line(std::string_view line) override {
        if (line.find('=') != std::string_view::npos) {
            lines_.Add(line);
        } else if (line != kTrackEnd) {
            lines_.Add(kInsertHead);
        }
    }

  private:
    LineList& lines_;
};

// The value of key in the section's lines, or nothing.
bool SectionValue(std::string_view section, std::string_view key, std::string_view& value) {
    bool found = false;
    while (!section.empty()) {
        const std::size_t lineFeed = section.find('\n');
        std::string_view line = section.substr(0, lineFeed);
        section.remove_prefix(lineFeed == std::string_view::npos ? section.size() : lineFeed + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && KeyOf(line) == key) {
            value = line.substr(equals + 1);  // the last one counts, as the editors read it
            found = true;
        }
    }
    return found;
}

}  // namespace

LineList PluginInsertLines(const LineList& list, const UstOptions& options, const LineList& body,
                           const TBoinTable& boinTable) {
    const LineList bodyLines = BodyForInserts(body);
    LineList lines;
    InsertSink sink(lines);
    BuildUst(list, options, LineList(), bodyLines, boinTable, sink);
    if (lines.Empty()) throw TovaluneError(std::string(kPluginNoNotesMessage));
    return lines;
}

SjisString PluginReply(const PluginFile& file, const LineList& insertLines) {
    const std::string_view bytes = file.bytes;
    const auto last = std::find_if(file.sections.rbegin(), file.sections.rend(),
                                   [](const PluginSection& s) { return s.numbered; });
    const std::size_t insertAt = last == file.sections.rend() ? bytes.size() : last->end;
    const PluginSection* rest = nullptr;
    if (std::count_if(file.sections.begin(), file.sections.end(),
                      [](const PluginSection& s) { return s.numbered; }) == 1) {
        std::string_view lyric;
        const std::string_view section = bytes.substr(last->begin, last->end - last->begin);
        if (SectionValue(section, "Lyric", lyric) && (lyric == "R" || lyric == "r")) {
            rest = &*last;
        }
    }
    SjisString reply;
    if (rest != nullptr) {
        reply.append(bytes.substr(0, rest->begin));
        reply.append(kDeleteHead);
        reply.append(bytes.substr(rest->headerEnd, insertAt - rest->headerEnd));
    } else {
        reply.append(bytes.substr(0, insertAt));
    }
    // A file whose last section ends without a line break gets one before the notes.
    if (!reply.empty() && reply.back() != '\n') reply.append(file.lineBreak);
    for (std::size_t i = 0; i < insertLines.Count(); ++i) {
        reply.append(insertLines[i]);
        reply.append(file.lineBreak);
    }
    reply.append(bytes.substr(insertAt));
    return reply;
}

void SavePluginReply(const std::string& path, const PluginFile& file, const LineList& insertLines) {
    const SjisString reply = PluginReply(file, insertLines);
    SaveFileSafely(
        path, [&reply](FileSink& sink) { sink.Write(reply); }, Overwrite::allow);
}

}  // namespace tovalune
