#pragma once

#include <QString>

class QTranslator;

namespace fieldsmith {

enum class Language { English = 0, Chinese = 1 };

// The Chinese texts of the whole program (compiled from translations/*.ts and embedded).
// Loaded on first use; the same translator is installed on the application for the forms.
QTranslator &chineseTranslator();

// Picks the text for a language at the moment it is shown. `source` is the English text,
// marked in the code with QT_TRANSLATE_NOOP(context, source) so the .ts files can name it.
QString localized(Language language, const char *context, const char *source);

} // namespace fieldsmith
