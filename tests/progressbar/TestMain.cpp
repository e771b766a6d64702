#include <QApplication>

#include <gtest/gtest.h>

// The bar is a widget, so the tests need an application object; test
// discovery runs without a display, hence the offscreen platform by default.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
