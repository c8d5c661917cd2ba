// Makes the application icon from the logo at build time: the logo's first mark (the play tile
// left of the lettering), cut out along its transparent border and centred on a square canvas.
//
//   make_app_icon <logo.png> <icon.png> <size>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

bool columnEmpty(const QImage &image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) != 0)
            return false;
    return true;
}

bool rowEmpty(const QImage &image, int y, int left, int right)
{
    for (int x = left; x < right; ++x)
        if (qAlpha(image.pixel(x, y)) != 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_app_icon <logo.png> <icon.png> <size>\n");
        return 2;
    }
    const QImage logo = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const int size = std::atoi(argv[3]);
    if (logo.isNull() || size <= 0) {
        std::fprintf(stderr, "make_app_icon: cannot read %s\n", argv[1]);
        return 1;
    }

    // The first run of columns with something drawn in them is the mark.
    int left = 0;
    while (left < logo.width() && columnEmpty(logo, left))
        ++left;
    int right = left;
    while (right < logo.width() && !columnEmpty(logo, right))
        ++right;
    int top = 0;
    while (top < logo.height() && rowEmpty(logo, top, left, right))
        ++top;
    int bottom = logo.height();
    while (bottom > top && rowEmpty(logo, bottom - 1, left, right))
        --bottom;
    if (right <= left || bottom <= top) {
        std::fprintf(stderr, "make_app_icon: the logo is empty\n");
        return 1;
    }
    const QImage mark = logo.copy(left, top, right - left, bottom - top);

    // A small margin, as desktop icons have, so the tile does not touch the icon's edge.
    const int inner = size - 2 * (size / 16);
    const QImage scaled = mark.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    painter.end();
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make_app_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
