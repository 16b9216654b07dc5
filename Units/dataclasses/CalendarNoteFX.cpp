#include "Units/dataclasses/CalendarNoteFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <memory>

namespace {

const QString NoteDateEndName = QStringLiteral("NoteDateEnd");
const QString RefreshPeriodName = QStringLiteral("TCalendarNoteFX_RefreshPeriod");

// The day number of a date: its whole days since 30 December 1899.
int DayNumber(TDateTime ADate)
{
    return static_cast<int>(ADate.Value());
}

// A data class on AState selecting the day's note of module 0.
std::unique_ptr<TCalendarNoteFX> DayNoteFX(TDbState* AState, TDateTime ADate)
{
    auto fx = std::make_unique<TCalendarNoteFX>(nullptr, AState);
    fx->Properties->SetVelkadoModule(0);
    fx->Properties->SetNoteDate(DayNumber(ADate));
    return fx;
}

// Whether the attribute's selection value is set and equals AValue.
bool SameSelection(const TCalendarNoteFX& AFX, const QString& AFieldName, int AValue)
{
    const Variant value = AFX.TableDef()->GetValues(AFieldName);
    return !value.IsNull() && !value.IsEmpty() && value.AsInteger() == AValue;
}

}   // namespace

bool TCalendarNoteFX::ExistsNote(int /*AModule*/, TDateTime ADate)
{
    std::unique_ptr<TCalendarNoteFX> fx = DayNoteFX(nullptr, ADate);
    fx->Client()->Open();
    const bool result = !fx->Client()->IsEmpty();
    fx->Client()->Close();
    return result;
}

QString TCalendarNoteFX::GetNote(int /*Module*/, TDateTime Date)
{
    std::unique_ptr<TCalendarNoteFX> fx = DayNoteFX(nullptr, Date);
    fx->Open();
    const QString result = fx->Properties->Note();
    fx->Close();
    return result;
}

void TCalendarNoteFX::SetNote(int Module, TDateTime Date, const QString& NewNote)
{
    TDbState* state = TXState::Get(QStringLiteral("TCalendarNoteFX.SetNote"), nullptr, true);
    try {
        if (ExistsNote(Module, Date)) {
            std::unique_ptr<TCalendarNoteFX> fx = DayNoteFX(state, Date);
            fx->Edit();
            fx->Properties->SetNote(NewNote);
            fx->ExecSQL(false, true);
        } else {
            auto fx = std::make_unique<TCalendarNoteFX>(nullptr, state);
            fx->Insert();
            fx->Properties->SetVelkadoModule(0);
            fx->Properties->SetNoteDate(DayNumber(Date));
            fx->Properties->SetNote(NewNote);
            fx->ExecSQL(false, true);
        }
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}

TCalendarNoteFX* TCalendarNoteFX::RefreshPeriod(int NoteDate, int NoteDateEnd)
{
    auto* fx = dynamic_cast<TCalendarNoteFX*>(Nexus().FindComponent(RefreshPeriodName));
    if (fx) {
        // The selection values, not the open row's columns.
        if (!SameSelection(*fx, VelkadoDef->CalenderNotes()->NoteDate(), NoteDate) ||
            !SameSelection(*fx, NoteDateEndName, NoteDateEnd))
            fx->Client()->Close();
    } else {
        auto created = std::make_unique<TCalendarNoteFX>(nullptr, nullptr);
        created->SetName(RefreshPeriodName);
        TTableDef* def = created->TableDef();
        def->Add(*def->GetItem(VelkadoDef->CalenderNotes()->NoteDate()), NoteDateEndName);
        def->PrefixAllAttr(QStringLiteral("CN"));
        created->SelectSQL().BeginUpdate();
        created->SelectSQL().Clear();
        created->SelectSQL().Add(QStringLiteral("DECLARE @NoteDate INT, @NoteDateEnd INT"));
        created->SelectSQL().Add(QStringLiteral("SET @NoteDate= :NoteDate SET @NoteDateEnd= :NoteDateEnd"));
        created->SelectSQL().Add(QStringLiteral("SELECT *"));
        created->SelectSQL().Add(QStringLiteral("FROM dbo.CalenderNotes CN WITH (NOLOCK)"));
        created->SelectSQL().Add(QStringLiteral("WHERE CN.VelkadoModule = 0"));
        created->SelectSQL().Add(QStringLiteral("  AND CN.NoteDate >= @NoteDate"));
        created->SelectSQL().Add(QStringLiteral("  AND CN.NoteDate < @NoteDateEnd"));
        created->SelectSQL().Add(QStringLiteral("ORDER BY CN.NoteDate"));
        created->SelectSQL().EndUpdate();
        created->CreateSQL();
        fx = created.get();
        Nexus().InsertComponent(RefreshPeriodName, std::move(created));
    }
    if (fx->Client()->Active())
        return fx;
    // The data class's own dataset stays open after its client has read it; closed, the
    // values below become the select's parameters instead of edits of its current row.
    fx->Close();
    if (!fx->Prepared())
        fx->PrepareStatement();
    fx->SetAsInteger(VelkadoDef->CalenderNotes()->NoteDate(), NoteDate);
    fx->SetAsInteger(NoteDateEndName, NoteDateEnd);
    fx->Client()->Open();
    return fx;
}
