// Paints the default skin and saves its images into the folder given as the
// only argument.
#include "skinart.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: paintskin <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QList<skinart::Image> images;
    images << skinart::faceImages() << skinart::panelImages() << skinart::miniImages()
           << skinart::equalizerImages();
    for (const skinart::Image& entry : images) {
        const QString path = folder + QLatin1Char('/') + entry.name;
        if (!entry.image.save(path, "PNG")) {
            std::fprintf(stderr, "paintskin: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
