#pragma once

#include <QString>
#include <QVariant>

namespace calvenne::progressbar {

// Where a control's saved design lives. Keys are matched without regard to
// case: the stored design keeps them in lower case while the control asks for
// its property names.
class PropertyStore {
public:
    virtual ~PropertyStore() = default;

    // The stored value for key, or defaultValue when there is none.
    virtual QVariant readProperty(const QString &key, const QVariant &defaultValue) const = 0;

    // Stores value under key; a value equal to its default is not stored, so
    // the saved design holds only what differs from the defaults.
    virtual void writeProperty(const QString &key, const QVariant &value,
                               const QVariant &defaultValue) = 0;
};

} // namespace calvenne::progressbar
