#pragma once

#include <QString>

namespace calvenne::automation {

enum class MessageIcon { None, Information, Error };
enum class MessageButtons { Ok, OkCancel };

// A modal message box. The answer is never used by the conversion.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // An empty title shows the application title "Calvenne".
    virtual void Show(const QString &text, const QString &title, MessageIcon icon,
                      MessageButtons buttons) = 0;
};

} // namespace calvenne::automation
