/*
 * Keeps the text of every call made on the fakes in order and throws AutomationError when a
 * scripted rule matches. A rule key matches either the whole call text or its member, the text
 * before the first '(' or '='.
 */
#include "CallLog.h"

#include "AutomationError.h"

namespace calvenne::fakes {

namespace {

// Cuts at whichever stop comes first: "ShapeText(1,2)" gives "ShapeText", and "SlidesCount" has no
// stop, so it is returned whole.
QString memberOf(const QString &call)
{
    qsizetype end = call.size();
    for (QChar stop : {QChar(u'('), QChar(u'=')}) {
        const qsizetype at = call.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return call.left(end);
}

} // namespace

bool CallLog::matches(const QString &call, const QString &key)
{
    return call == key || memberOf(call) == key;
}

void CallLog::failOn(const QString &call, int occurrence)
{
    m_rules.push_back({call, occurrence});
}

void CallLog::record(const QString &call)
{
    // The call is logged before the rules run, so a call that fails still shows up in calls().
    m_calls << call;
    for (Rule &rule : m_rules) {
        if (!matches(call, rule.key))
            continue;
        ++rule.seen;
        // An occurrence of 0 fails every match; otherwise only the n-th match fails. A throw stops
        // later rules from counting this call.
        if (rule.occurrence == 0 || rule.occurrence == rule.seen)
            throw automation::AutomationError(QStringLiteral("Scripted failure of ") + call);
    }
}

int CallLog::count(const QString &callOrMember) const
{
    int n = 0;
    for (const QString &call : m_calls)
        n += matches(call, callOrMember) ? 1 : 0;
    return n;
}

QStringList CallLog::callsOf(const QStringList &members) const
{
    QStringList selected;
    for (const QString &call : m_calls) {
        if (members.contains(memberOf(call)))
            selected << call;
    }
    return selected;
}

} // namespace calvenne::fakes
