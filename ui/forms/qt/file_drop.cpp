/*
 * Takes file drops over a whole control tree with one event filter shared by its widgets. The
 * filter sees a drag before the widget under it does, accepts it when it carries a local file and
 * allows copying, and on the drop passes on the path.
 */
#include "ui/forms/file_drop.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <optional>
#include <utility>

#include "ui/forms/application.h"
#include "ui/forms/qt/native.h"

namespace tovalune {
namespace {

std::optional<QString> FirstLocalFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls()) {
        // A web address followed by a file yields the file.
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return std::nullopt;
}

// Installed on every widget of the window: an editor or text field would otherwise take the
// drag first and insert the file's address as text.
class FileDropFilter : public QObject {
  public:
    FileDropFilter(QObject* parent, const TControl& root,
                   std::function<void(const std::string&)> onDrop)
        : QObject(parent), root_(root), onDrop_(std::move(onDrop)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
            return QObject::eventFilter(watched, event);
        }
        // Qt derives the enter and move events from QDropEvent, so one cast serves all three
        // types.
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<QString> file = FirstLocalFile(drop->mimeData());
        // Returning false lets the widget handle the event as usual.
        if (!file || (drop->possibleActions() & Qt::CopyAction) == 0) return false;
        // Set explicitly because the source may propose a move.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            const std::string path = QFile::encodeName(*file).toStdString();
            // Capturing path by reference works because CallHandler runs the handler before it
            // returns.
            CallHandler(root_, [this, &path] { onDrop_(path); });
        }
        return true;
    }

  private:
    const TControl& root_;
    std::function<void(const std::string&)> onDrop_;
};

}  // namespace

void AcceptFileDrops(TControl* root, std::function<void(const std::string& path)> onDrop) {
    QWidget* window = WidgetOf(*root);
    // Root's widget owns the filter, which refers to root itself, not a copy.
    auto* filter = new FileDropFilter(window, *root, std::move(onDrop));
    window->setAcceptDrops(true);
    window->installEventFilter(filter);
    for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(filter);
}

}  // namespace tovalune
