#include "DesignPropertyStore.h"

namespace calvenne::progressbar {

namespace {

QString normalised(const QString &key)
{
    return key.toLower();
}

} // namespace

QVariant DesignPropertyStore::readProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(normalised(key), defaultValue);
}

void DesignPropertyStore::writeProperty(const QString &key, const QVariant &value,
                                        const QVariant &defaultValue)
{
    // Dropping the key (rather than leaving an older value in place) keeps a
    // store that is saved into twice from reporting a stale value.
    if (value == defaultValue)
        m_values.remove(normalised(key));
    else
        m_values.insert(normalised(key), value);
}

void DesignPropertyStore::insert(const QString &key, const QVariant &value)
{
    m_values.insert(normalised(key), value);
}

bool DesignPropertyStore::contains(const QString &key) const
{
    return m_values.contains(normalised(key));
}

QVariant DesignPropertyStore::value(const QString &key) const
{
    return m_values.value(normalised(key));
}

QStringList DesignPropertyStore::keys() const
{
    return m_values.keys();
}

} // namespace calvenne::progressbar
