#pragma once

#include <QString>

#include <exception>
#include <string>

namespace calvenne::automation {

// The one error type that crosses the automation boundary: a number and a
// description, as an automation server reports a failed member call.
class AutomationError : public std::exception {
public:
    explicit AutomationError(QString description, int number = -1)
        : m_number(number), m_description(std::move(description)),
          m_what(m_description.toStdString())
    {
    }

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

} // namespace calvenne::automation
