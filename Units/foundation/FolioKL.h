#pragma once
// Texts of folios: folio types, the messages of the folio result codes, folio-line field
// names and the folio search's result columns.
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Folio types, by TFolioType ordinal.
extern const std::array<QString, 8> FolioTypeTexts;
// Folio error messages, by TResultCodeFolio ordinal; translated, follows a change of language.
extern std::array<QString, ResultCodeFolioCount> FolioErrorTexts;
// Result columns of the folio search.
extern std::array<TColumnProperty, 28> FolioSearchColumns;
// Field names of folio lines.
extern const std::array<QString, 38> FolioLineFieldNames;

// Loads FolioErrorTexts and the captions of FolioSearchColumns again in the current language.
class TFolioRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace FolioKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace FolioKL
