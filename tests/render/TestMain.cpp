#include "SlideDrawingSetup.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

// Text is laid out with the platform's fonts, which need an application
// object; test discovery runs without a display, hence the offscreen platform.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    calvenne::render::prepareSlideDrawing();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
