#pragma once
// What the selects of printers and paper trays share: the rules of a terminal picked by the
// terminal's name, which travels to the statement as the parameter TerminalName.
#include <QString>

class TExtQuery;

namespace TerminalRules {

// "FROM Printers" joined with the rules that name them and the rules' terminals.
QString FromPrintersOfRules(const QString& ATableHint);
// "WHERE Terminals.Name = :TerminalName", or nothing for an empty name.
QString NameCondition(const QString& ATerminalName);
// Gives the data class the parameter's value (nothing for an empty name).
void BindName(TExtQuery& AQuery, const QString& ATerminalName);

}   // namespace TerminalRules
