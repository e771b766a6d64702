#pragma once

#include <QString>

// The texts the system shows and writes, word for word.
namespace calvenne::state::FixedTexts {

QString editionLabel();
// The closing text of every generated text file and document.
QString footerText(const QString &editionLabel);

QString noInputText();
QString noInputTitle();
QString invalidInputText();
QString invalidInputTitle();
// The message shown when a presentation fails from its opening on.
QString officeFailureText(const QString &editionLabel);
QString officeFailureTitle();
// The message shown when a presentation cannot be converted, with the reason.
QString presentationFailureText(const QString &path, const QString &reason);

// The message of a slide number that could not be turned into its text.
QString zeropadFailureText(int errorNumber, const QString &description);

QString convertingStatus(const QString &path);
QString completedStatus(const QString &path);

} // namespace calvenne::state::FixedTexts
