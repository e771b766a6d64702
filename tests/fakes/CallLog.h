#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace calvenne::fakes {

// Records every call made on the fakes, in order, as text such as
// "ShapeText(1,2)", and fails the calls a test asks it to fail. A rule names
// a call exactly ("ShapeText(2,1)") or a whole member ("ShapeText"), and may
// fail only the n-th matching call.
class CallLog {
public:
    void failOn(const QString &call, int occurrence = 0);
    // Records the call; throws AutomationError when a rule matches.
    void record(const QString &call);

    const QStringList &calls() const { return m_calls; }
    int count(const QString &callOrMember) const;
    // The calls whose member is one of these, in order.
    QStringList callsOf(const QStringList &members) const;
    void clear() { m_calls.clear(); }

private:
    struct Rule {
        QString key;
        int occurrence;
        int seen = 0;
    };
    static bool matches(const QString &call, const QString &key);
    QStringList m_calls;
    std::vector<Rule> m_rules;
};

} // namespace calvenne::fakes
