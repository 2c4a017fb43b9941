// The window's icon: the icon theme's, by the program's desktop name, else the one built into the
// program, so that every window manager shows the program's own.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "gui_test_support.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {
namespace {

// The icon themes looked in are the test's own folder only, until the test ends.
class WindowIconTest : public FolderFixture {
  protected:
    void SetUp() override {
        FolderFixture::SetUp();
        oldPaths_ = QIcon::themeSearchPaths();
        oldFallbackPaths_ = QIcon::fallbackSearchPaths();
        oldTheme_ = QIcon::themeName();
        ASSERT_TRUE(themes_.isValid());
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName("hicolor");
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(oldPaths_);
        QIcon::setFallbackSearchPaths(oldFallbackPaths_);
        QIcon::setThemeName(oldTheme_);
        FolderFixture::TearDown();
    }

    QTemporaryDir themes_;

  private:
    QStringList oldPaths_;
    QStringList oldFallbackPaths_;
    QString oldTheme_;
};

// In one format, so that images compare pixel by pixel.
QImage Comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage At32(const QIcon& icon) { return Comparable(icon.pixmap(32).toImage()); }

TEST_F(WindowIconTest, WithoutTheThemesIconTheWindowHasTheBuiltInOne) {
    ModalDriver modals;
    TForm1 form;
    const QIcon icon = Widget(&form)->windowIcon();
    ASSERT_FALSE(icon.isNull());
    QList<int> sizes;
    for (const QSize size : icon.availableSizes()) sizes << size.width();
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    const QImage builtIn = Comparable(QImage(":/program-icon/32.png"));
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(At32(icon), builtIn);
    // Not a blank: the drawing's face colour fills the middle.
    EXPECT_GT(builtIn.pixelColor(16, 16).alpha(), 200);
}

TEST_F(WindowIconTest, TheThemesIconComesFirst) {
    const QDir theme(themes_.path() + "/hicolor");
    ASSERT_TRUE(theme.mkpath("32x32/apps"));
    WriteBytes(theme.filePath("index.theme"),
               "[Icon Theme]\nName=hicolor\nDirectories=32x32/apps\n\n"
               "[32x32/apps]\nSize=32\nType=Fixed\n");
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(theme.filePath("32x32/apps/" TOVALUNE_APP_ID ".png")));
    ModalDriver modals;
    TForm1 form;
    const QIcon icon = Widget(&form)->windowIcon();
    EXPECT_EQ(icon.name(), TOVALUNE_APP_ID);
    EXPECT_EQ(At32(icon).pixelColor(16, 16), QColor(Qt::red));
}

}  // namespace
}  // namespace tovalune
