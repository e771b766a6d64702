#pragma once

#include "PropertyStore.h"

#include <QMap>
#include <QStringList>

namespace calvenne::progressbar {

// The in-memory form of a saved design: a case-insensitive map of values.
// Keys are kept in lower case, the form the design file uses.
class DesignPropertyStore final : public PropertyStore {
public:
    QVariant readProperty(const QString &key, const QVariant &defaultValue) const override;
    void writeProperty(const QString &key, const QVariant &value,
                       const QVariant &defaultValue) override;

    // Sets a value as it came from the design file, with no default to drop it.
    void insert(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    QStringList keys() const;

    friend bool operator==(const DesignPropertyStore &a, const DesignPropertyStore &b)
    {
        return a.m_values == b.m_values;
    }

private:
    QMap<QString, QVariant> m_values;
};

} // namespace calvenne::progressbar
