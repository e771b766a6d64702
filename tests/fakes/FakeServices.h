#pragma once

#include "CallLog.h"
#include "Engines.h"
#include "MessageBox.h"
#include "StatusSink.h"

#include <functional>

namespace calvenne::fakes {

// The status line and the progress bar, recording every write.
class FakeStatusSink final : public automation::StatusSink {
public:
    explicit FakeStatusSink(CallLog &log) : m_log(log) {}

    void SetStatusVisible(bool visible) override;
    void SetStatusText(const QString &text) override;
    QString StatusText() const override { return m_text; }
    int Value() const override { return m_value; }
    void SetValue(int value) override;

    bool visible = false;
    // Every value the bar was set to, in order.
    std::vector<int> values;
    QStringList texts;

private:
    CallLog &m_log;
    QString m_text;
    int m_value = 0;
};

struct ShownMessage {
    QString text;
    QString title;
    automation::MessageIcon icon;
    automation::MessageButtons buttons;
};

class FakeMessageBox final : public automation::MessageBox {
public:
    explicit FakeMessageBox(CallLog &log) : m_log(log) {}
    void Show(const QString &text, const QString &title, automation::MessageIcon icon,
              automation::MessageButtons buttons) override;
    std::vector<ShownMessage> shown;

private:
    CallLog &m_log;
};

// Creates applications through the functions a test gives; a missing
// function, or a "CreatePresentationApp"/"CreateWordApp" rule in the log,
// makes creation fail.
class FakeEngines final : public automation::Engines {
public:
    explicit FakeEngines(CallLog &log) : m_log(log) {}
    std::unique_ptr<automation::PresentationApp> CreatePresentationApp() override;
    std::unique_ptr<automation::WordApp> CreateWordApp() override;

    std::function<std::unique_ptr<automation::PresentationApp>()> presentationApp;
    std::function<std::unique_ptr<automation::WordApp>()> wordApp;

private:
    CallLog &m_log;
};

} // namespace calvenne::fakes
