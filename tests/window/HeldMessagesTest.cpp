/*
 * Tests that HeldMessages holds back Qt log messages while it lives. release() passes them on in
 * order, but destruction without release drops them. Either way, later messages reach the previous
 * handler again.
 */
#include "HeldMessages.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace calvenne::window;

namespace {

QStringList said;

void record(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    said << QString::fromLatin1(context.category) + QLatin1Char(':') + text;
}

class HeldMessagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        said.clear();
        // record is installed before each test creates its HeldMessages, so record is the handler
        // that held messages are passed on to; TearDown restores the earlier one.
        m_before = qInstallMessageHandler(record);
    }
    void TearDown() override { qInstallMessageHandler(m_before); }

private:
    QtMessageHandler m_before = nullptr;
};

TEST_F(HeldMessagesTest, PassesOnWhatItHeldInOrderWhenReleased)
{
    {
        HeldMessages held;
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(said.isEmpty());
        held.release();
    }
    EXPECT_EQ(said, QStringList({"default:first", "default:second"}));
    qWarning("after");
    EXPECT_EQ(said.last(), "default:after");
}

TEST_F(HeldMessagesTest, DropsWhatItHeldOtherwise)
{
    {
        HeldMessages held;
        qWarning("dropped");
    }
    EXPECT_TRUE(said.isEmpty());
    qWarning("after");
    EXPECT_EQ(said, QStringList({"default:after"}));
}

} // namespace
