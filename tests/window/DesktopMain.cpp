#include <QCoreApplication>

#include <gtest/gtest.h>

// The window runs in processes of its own on a virtual desktop; this one
// only starts them and watches.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
