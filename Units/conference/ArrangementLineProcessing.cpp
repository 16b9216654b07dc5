// The carry-over of the users' changes over a recreation in memory, with
// hsEnableNewArrLineProcessing on: the fresh lines of the procedure are matched with the old
// ones by their packet item's values, and only the rows a step changed are written back.
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/conference/ArrangementCurrentLines.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Currency.h"
#include "Units/conference/ArrangementDatasetValues.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/conference/ArrangementRoomXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/productcore/WareMX.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

using ArrangementCurrentLines::ReadRows;
using ArrangementCurrentLines::TRow;

const QString LineBreak = QStringLiteral("\r\n");

using namespace ArrangementDatasetValues;

// The fields a row is read from, found by name once per read of a dataset; null where the
// dataset has no such column.
struct TRowFields {
    explicit TRowFields(TDataSet& D)
        : ArrangementLineNumber(D.FindField(QStringLiteral("ArrangementLineNumber"))),
          FK_ArrangementLineNumber(D.FindField(QStringLiteral("FK_ArrangementLineNumber"))),
          LineNumber(D.FindField(QStringLiteral("LineNumber"))),
          Pieces(D.FindField(QStringLiteral("Pieces"))),
          WareNumber(D.FindField(QStringLiteral("WareNumber"))),
          PacketItemNumber(D.FindField(QStringLiteral("PacketItemNumber"))),
          PacketItemWareNumber(D.FindField(QStringLiteral("PacketItemWareNumber"))),
          FK_PacketChargeDepartment(D.FindField(QStringLiteral("FK_PacketChargeDepartment"))),
          HallNumber(D.FindField(QStringLiteral("HallNumber"))),
          FK_HallNumber(D.FindField(QStringLiteral("FK_HallNumber"))),
          FK_HallLineNumber(D.FindField(QStringLiteral("FK_HallLineNumber"))),
          PiecesModifiedDiff(D.FindField(QStringLiteral("PiecesModifiedDiff"))),
          FK_DepartmentNumber(D.FindField(QStringLiteral("FK_DepartmentNumber"))),
          IsUserModified(D.FindField(QStringLiteral("IsUserModified"))),
          IsPiecesUserModified(D.FindField(QStringLiteral("IsPiecesUserModified"))),
          WareHasRule(D.FindField(QStringLiteral("WareHasRule"))),
          Date(D.FindField(QStringLiteral("Date"))),
          Time(D.FindField(QStringLiteral("Time"))),
          DepartureTime(D.FindField(QStringLiteral("DepartureTime"))),
          Note(D.FindField(QStringLiteral("Note"))),
          PlaceText(D.FindField(QStringLiteral("PlaceText"))),
          WareText(D.FindField(QStringLiteral("WareText"))),
          PacketItemTime(D.FindField(QStringLiteral("PacketItemTime"))),
          PacketItemWareText(D.FindField(QStringLiteral("PacketItemWareText"))),
          Price(D.FindField(QStringLiteral("Price"))),
          PacketItemPrice(D.FindField(QStringLiteral("PacketItemPrice")))
    {
    }
    TField* ArrangementLineNumber;
    TField* FK_ArrangementLineNumber;
    TField* LineNumber;
    TField* Pieces;
    TField* WareNumber;
    TField* PacketItemNumber;
    TField* PacketItemWareNumber;
    TField* FK_PacketChargeDepartment;
    TField* HallNumber;
    TField* FK_HallNumber;
    TField* FK_HallLineNumber;
    TField* PiecesModifiedDiff;
    TField* FK_DepartmentNumber;
    TField* IsUserModified;
    TField* IsPiecesUserModified;
    TField* WareHasRule;
    TField* Date;
    TField* Time;
    TField* DepartureTime;
    TField* Note;
    TField* PlaceText;
    TField* WareText;
    TField* PacketItemTime;
    TField* PacketItemWareText;
    TField* Price;
    TField* PacketItemPrice;
};

TRow ReadRow(const TRowFields& F)
{
    TRow r;
    r.ArrangementLineNumber = Integer(F.ArrangementLineNumber);
    if (r.ArrangementLineNumber == 0)
        r.ArrangementLineNumber = Integer(F.FK_ArrangementLineNumber);
    r.LineNumber = Integer(F.LineNumber);
    r.Pieces = Integer(F.Pieces);
    r.WareNumber = Integer(F.WareNumber);
    r.PacketItemNumber = Integer(F.PacketItemNumber);
    r.PacketItemWareNumber = Integer(F.PacketItemWareNumber);
    r.FK_PacketChargeDepartment = Integer(F.FK_PacketChargeDepartment);
    r.HallNumber = Integer(F.HallNumber);
    r.FK_HallNumber = Integer(F.FK_HallNumber);
    r.FK_HallLineNumber = Integer(F.FK_HallLineNumber);
    r.PiecesModifiedDiff = Integer(F.PiecesModifiedDiff);
    r.FK_DepartmentNumber = Integer(F.FK_DepartmentNumber);
    r.Date = Text(F.Date);
    r.Time = Text(F.Time);
    r.DepartureTime = RawText(F.DepartureTime);
    r.Note = RawText(F.Note);
    r.PlaceText = Text(F.PlaceText);
    r.WareText = Text(F.WareText);
    r.PacketItemTime = Text(F.PacketItemTime);
    r.PacketItemWareText = Text(F.PacketItemWareText);
    r.Price = Money(F.Price);
    r.PacketItemPrice = Money(F.PacketItemPrice);
    r.IsUserModified = Integer(F.IsUserModified) != 0;
    r.IsPiecesUserModified = Integer(F.IsPiecesUserModified) != 0;
    r.WareHasRule = Integer(F.WareHasRule) != 0;
    r.StoredWareHasRule = r.WareHasRule;
    return r;
}

// The match key of a generated line: its packet item's date, ware, time and price.
bool SameItem(const TRow& A, const TRow& B)
{
    return A.Date == B.Date && A.PacketItemWareNumber == B.PacketItemWareNumber && A.PacketItemTime == B.PacketItemTime &&
           A.PacketItemPrice == B.PacketItemPrice;
}

// The department links' key: the item's values with its number.
bool SameItemNumber(const TRow& A, const TRow& B)
{
    return SameItem(A, B) && A.PacketItemNumber == B.PacketItemNumber;
}

// SameItem as a value, so that the lines of one packet item are found by it.
using TItemKey = std::tuple<QString, int, QString, int64_t>;
TItemKey ItemKey(const TRow& A)
{
    return {A.Date, A.PacketItemWareNumber, A.PacketItemTime, A.PacketItemPrice.Raw()};
}

// SameItemNumber as a value, so that rows of one key are found by it.
using TItemNumberKey = std::tuple<QString, int, QString, int64_t, int>;
TItemNumberKey ItemNumberKey(const TRow& A)
{
    return {A.Date, A.PacketItemWareNumber, A.PacketItemTime, A.PacketItemPrice.Raw(), A.PacketItemNumber};
}

Variant Key(int AValue)
{
    return AValue > 0 ? Variant(AValue) : Variant::Null();
}

class TProcessing {
public:
    TProcessing(TGenerateArrangementParams& AParams, bool AForce) : P(AParams), FForce(AForce) {}

    void Run(TClientDataSet& AOldDepartments, TClientDataSet& AOldLines)
    {
        const QList<TRow> oldDepartments = ReadRows(AOldDepartments);
        const QList<TRow> oldLines = ReadRows(AOldLines);
        ReadLinesAndRoomLinks();
        if (!FForce)
            RestoreFlags(ArrangementCurrentLines::ByLineNumber(oldLines));
        RestoreTexts(oldLines);
        if (!FForce)
            RestoreDeletions();
        WriteBack();
        if (!FForce)
            CorrectPieces();
        DeleteEmptyLines();
        if (P.StartProduct)
            StartProductPieces();
        if (!FForce)
            RestoreDepartments(oldDepartments);
        TArrangementUtilsMX::UpdateArrLinesWithPlenumHall(P.State, P.Referencenumber, P.GuestNumber);
        CheckWareRules();
    }

private:
    void Reload()
    {
        TClientDataSet lines;
        TArrangementUtilsMX::GetNewArrLinesForReservationDataset(P, false, false, &lines);
        FLines = ReadRows(lines);
    }

    // The current lines once per room link, and the current lines from them: the lines'
    // select without the room line's column is the same rows, each line once, in the same
    // order by date and time.
    void ReadLinesAndRoomLinks()
    {
        TClientDataSet links;
        TArrangementUtilsMX::GetNewArrLinesForReservationDataset(P, true, false, &links);
        FRoomLinks = ReadRows(links);
        FLines = ArrangementCurrentLines::LinesOf(FRoomLinks);
    }

    // The current lines by their packet item's values, in their order; made again before the
    // lines are matched, as a read or a deletion changes them. Matching changes no value of
    // the key.
    void IndexLines()
    {
        FLinesByItem.clear();
        for (TRow& line : FLines)
            FLinesByItem[ItemKey(line)] << &line;
    }

    // The current line an old row stands for: one by the packet item's values, else among
    // those the one of the same time, else the one of the same packet item; null without
    // a unique match. ARefined: the packet item's values alone were not unique.
    TRow* Match(const TRow& AOld, bool& ARefined)
    {
        ARefined = false;
        const auto item = FLinesByItem.find(ItemKey(AOld));
        if (item == FLinesByItem.end() || item->second.isEmpty())
            return nullptr;
        const QList<TRow*>& found = item->second;
        if (found.size() == 1)
            return found.first();
        ARefined = true;
        for (const auto& same : {std::function<bool(const TRow*)>([&](const TRow* c) { return c->Time == AOld.Time; }),
                                 std::function<bool(const TRow*)>([&](const TRow* c) { return c->PacketItemNumber == AOld.PacketItemNumber; })}) {
            QList<TRow*> refined;
            for (TRow* c : found)
                if (same(c))
                    refined << c;
            if (refined.size() == 1)
                return refined.first();
        }
        return nullptr;
    }

    // One update for every write-back, its text parsed once; each run sets all its
    // parameters.
    TExtSQLQuery& Update()
    {
        if (!FUpdate) {
            FUpdate = std::make_unique<TExtSQLQuery>(nullptr, P.State);
            FUpdate->SQL().Add(ArrangementCurrentLines::UpdateText());
        }
        return *FUpdate;
    }

    // The modified rows written and kept as a read of the lines would give them, in the
    // read's order by date and time, so that the later steps see the rows as stored without
    // reading them again. Whether any row was written.
    bool WriteBack()
    {
        bool wrote = false;
        for (TRow& r : FLines) {
            if (!r.Modified)
                continue;
            wrote = true;
            TExtSQLQuery& update = Update();
            ArrangementCurrentLines::Bind(update, r);
            update.ExecSQL();
            r.Modified = false;
            ArrangementCurrentLines::AsStored(r);
        }
        if (wrote)
            std::stable_sort(FLines.begin(), FLines.end(), [](const TRow& A, const TRow& B) {
                return std::tie(A.Date, A.Time) < std::tie(B.Date, B.Time);
            });
        return wrote;
    }

    // The users' modification flags, from the old lines in the order of their numbers.
    void RestoreFlags(const QList<TRow>& AOldLines)
    {
        IndexLines();
        for (const TRow& old : AOldLines) {
            if (!old.IsUserModified)
                continue;
            bool refined = false;
            if (TRow* c = Match(old, refined)) {
                c->IsUserModified = old.IsUserModified;
                c->IsPiecesUserModified = old.IsPiecesUserModified;
                c->PiecesModifiedDiff = old.PiecesModifiedDiff;
                c->Modified = true;
            }
        }
        WriteBack();
    }

    // The users' times, texts, wares and prices; the halls only where the line is found by
    // its packet item's values alone.
    void RestoreTexts(const QList<TRow>& AOldLines)
    {
        IndexLines();
        // A ware's rule, asked once per ware: the loop writes no rule.
        std::map<int, bool> ruled;
        for (const TRow& old : AOldLines) {
            bool refined = false;
            TRow* c = Match(old, refined);
            if (!c)
                continue;
            c->Time = old.Time;
            if (!old.Time.isEmpty())
                c->DepartureTime = old.DepartureTime;
            c->Note = old.Note;
            c->WareNumber = old.WareNumber;
            c->WareText = old.WareText;
            c->PlaceText = old.PlaceText;
            c->Price = old.Price;
            const auto rule = ruled.find(old.WareNumber);
            c->WareHasRule = rule != ruled.end() ? rule->second : (ruled[old.WareNumber] = TWareMX::WareHasRecurringRule(old.WareNumber));
            if (!refined) {
                if (old.HallNumber > 0)
                    c->HallNumber = old.HallNumber;
                if (old.FK_HallNumber > 0)
                    c->FK_HallNumber = old.FK_HallNumber;
                if (old.FK_HallLineNumber > 0)
                    c->FK_HallLineNumber = old.FK_HallLineNumber;
            }
            c->Modified = true;
        }
    }

    int RoomLinkCount(int ALine) const
    {
        int count = 0;
        for (const TRow& link : FRoomLinks)
            if (link.ArrangementLineNumber == ALine)
                ++count;
        return count;
    }

    int OnlyRoomLink(int ALine) const
    {
        for (const TRow& link : FRoomLinks)
            if (link.ArrangementLineNumber == ALine)
                return link.LineNumber;
        return 0;
    }

    void DropLine(int ALine)
    {
        TArrangementLineFX::DeleteArrangementLine(P.State, ALine);
        FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [ALine](const TRow& r) { return r.ArrangementLineNumber == ALine; }),
                     FLines.end());
        FRoomLinks.erase(std::remove_if(FRoomLinks.begin(), FRoomLinks.end(), [ALine](const TRow& r) { return r.ArrangementLineNumber == ALine; }),
                         FRoomLinks.end());
    }

    // The users' deletions: a line deleted on its one room line goes; a line shared by
    // several loses the deleted room line's link, and its pieces follow the links left.
    void RestoreDeletions()
    {
        TArrangementLinesDeletedFX deletedRows(nullptr, P.State);
        deletedRows.SelectForUserDeletedLines(P.Referencenumber);
        deletedRows.Open();
        const QList<TRow> deleted = ReadRows(deletedRows);
        deletedRows.Close();
        for (const TRow& d : deleted) {
            QList<int> found;
            for (const TRow& c : FLines)
                if (SameItem(c, d))
                    found << c.ArrangementLineNumber;
            for (const int line : found) {
                TRow* c = nullptr;
                for (TRow& r : FLines)
                    if (r.ArrangementLineNumber == line)
                        c = &r;
                if (!c)
                    continue;
                if (RoomLinkCount(line) == 1) {
                    const int roomLine = OnlyRoomLink(line);
                    int rows = 0;
                    for (const TRow& e : deleted)
                        if (e.LineNumber == roomLine && SameItemNumber(e, *c))
                            ++rows;
                    if (rows == 1) {
                        DropLine(line);
                        continue;
                    }
                } else {
                    TArrangementRoomXTabFX::DeleteRecord(P.State, d.LineNumber, line);
                    FRoomLinks.erase(std::remove_if(FRoomLinks.begin(), FRoomLinks.end(),
                                                    [&](const TRow& r) { return r.ArrangementLineNumber == line && r.LineNumber == d.LineNumber; }),
                                     FRoomLinks.end());
                }
                c->Pieces = TArrangementUtilsMX::GetPersonsOfLinkedLines(P.State, line);
                c->Modified = true;
            }
        }
    }

    void CorrectPieces()
    {
        for (TRow& c : FLines)
            if (c.IsPiecesUserModified) {
                c.Pieces += c.PiecesModifiedDiff;
                c.Modified = true;
            }
        WriteBack();
    }

    void DeleteEmptyLines()
    {
        QList<int> empty;
        for (const TRow& c : FLines)
            if (c.Pieces == 0)
                empty << c.ArrangementLineNumber;
        for (const int line : empty)
            DropLine(line);
    }

    void StartProductPieces()
    {
        Reload();
        for (TRow& c : FLines)
            if (c.IsPiecesUserModified) {
                c.Pieces = TArrangementUtilsMX::GetPersonsOfLinkedLines(P.State, c.ArrangementLineNumber) + c.PiecesModifiedDiff;
                c.Modified = true;
            }
        WriteBack();
    }

    // The departments of the old lines come back on the lines found for them; a department
    // a user took off a line stays off.
    void RestoreDepartments(const QList<TRow>& AOldDepartments)
    {
        // Without old department links no line loses or gets one, and without a department a
        // user took off a line of the reservation none is taken off again: the current links
        // would be read for nothing.
        if (AOldDepartments.isEmpty() && P.Referencenumber != 0 && !TArrangementLinesDepDeletedFX::AnyOfReservation(P.State, P.Referencenumber))
            return;
        TArrangementLineDepartmentXtabFX current(nullptr, P.State);
        current.SelectForRecreateArrangement(P.Referencenumber, P.GuestNumber);
        current.Open();
        TClientDataSet currentLinks;
        CopyInto(current, currentLinks);
        current.Close();
        const QList<TRow> links = ReadRows(currentLinks);
        // A line loses its departments when an old department link and a current one are of
        // its item; the key is an equality, so both are found by the line's own key.
        std::set<TItemNumberKey> oldKeys, linkKeys;
        for (const TRow& old : AOldDepartments)
            oldKeys.insert(ItemNumberKey(old));
        for (const TRow& link : links)
            linkKeys.insert(ItemNumberKey(link));
        // The current lines of each key: how many, and the first.
        std::map<TItemNumberKey, std::pair<int, const TRow*>> lines;
        QList<int> losing;
        for (const TRow& c : FLines) {
            const TItemNumberKey key = ItemNumberKey(c);
            if (oldKeys.count(key) > 0 && linkKeys.count(key) > 0)
                losing << c.ArrangementLineNumber;
            auto& found = lines[key];
            if (found.first++ == 0)
                found.second = &c;
        }
        TArrangementLineDepartmentXtabFX::DeleteRecordsOf(P.State, losing);
        for (const TRow& old : AOldDepartments) {
            const auto found = lines.find(ItemNumberKey(old));
            // Two old lines of one item on one department give the line its department once.
            if (found != lines.end() && found->second.first == 1 &&
                !TArrangementLineDepartmentXtabFX::Exists(P.State, found->second.second->ArrangementLineNumber, old.FK_DepartmentNumber))
                TArrangementLineDepartmentXtabFX::Add(P.State, found->second.second->ArrangementLineNumber, old.FK_DepartmentNumber);
        }
        // Read once, the departments taken off any of the reservation's lines spare the
        // line-by-line look-up of the others; the loop removes links, never such a row.
        const std::set<int> takenOff = TArrangementLinesDepDeletedFX::DepartmentsOfReservation(P.State, P.Referencenumber);
        for (currentLinks.First(); !currentLinks.Eof(); currentLinks.Next()) {
            const int department = Integer(currentLinks, "FK_DepartmentNumber");
            if (P.Referencenumber != 0 && department != 0 && takenOff.count(department) == 0)
                continue;
            if (TArrangementUtilsMX::ExistsUserDeletedArrLineDep(P.State, P.Referencenumber, P.GuestNumber, currentLinks, department))
                TArrangementLineDepartmentXtabFX::Remove(P.State, Integer(currentLinks, "FK_ArrangementLineNumber"), department, &currentLinks);
        }
    }

    // The lines of a ware with a rule are checked against it. Whether a recreation should
    // tell the windows what does not fit is open: the notice is prepared and not sent.
    void CheckWareRules()
    {
        QStringList failed;
        for (const TRow& c : FLines) {
            if (!c.WareHasRule || c.DepartureTime.trimmed().isEmpty())
                continue;
            TArrangementLineData line;
            line.State = P.State;
            line.ReferenceNumber = P.Referencenumber;
            line.GuestNumber = P.GuestNumber;
            line.ArrangementLineNumber = c.ArrangementLineNumber;
            line.Date = c.Date;
            line.Time = c.Time;
            line.DepartureTime = c.DepartureTime;
            line.WareNumber = c.WareNumber;
            line.Pieces = c.Pieces;
            QString text;
            if (!TArrangementUtilsMX::CheckArrLineWareRuleAvailability(line, text, false))
                failed << text;
        }
        if (failed.isEmpty())
            return;
        TArrangementNotAvail notice;
        notice.ReferenceNumber = P.Referencenumber;
        notice.GuestNumber = P.GuestNumber;
        notice.Message = failed.join(LineBreak);
    }

    TGenerateArrangementParams& P;
    const bool FForce;
    QList<TRow> FLines;       // the current lines, without room lines and extras
    QList<TRow> FRoomLinks;   // the current lines once per room link
    std::map<TItemKey, QList<TRow*>> FLinesByItem;   // FLines by ItemKey, see IndexLines
    std::unique_ptr<TExtSQLQuery> FUpdate;
};

}   // namespace

namespace ArrangementCurrentLines {

QList<TRow> ReadRows(TDataSet& ADataset)
{
    QList<TRow> rows;
    if (!ADataset.Active())
        return rows;
    const TRowFields fields(ADataset);
    for (ADataset.First(); !ADataset.Eof(); ADataset.Next())
        rows << ReadRow(fields);
    return rows;
}

QList<TRow> LinesOf(const QList<TRow>& ARoomLinks)
{
    QList<TRow> lines;
    std::set<int> seen;
    for (const TRow& link : ARoomLinks)
        if (seen.insert(link.ArrangementLineNumber).second) {
            lines << link;
            lines.last().LineNumber = 0;
        }
    return lines;
}

QList<TRow> ByLineNumber(QList<TRow> ALines)
{
    std::stable_sort(ALines.begin(), ALines.end(),
                     [](const TRow& A, const TRow& B) { return A.ArrangementLineNumber < B.ArrangementLineNumber; });
    return ALines;
}

QString UpdateText()
{
    return QStringLiteral(
        "/*TArrangementUtilsMX.ProcessNewArrangementLines*/UPDATE ArrangementLines SET Pieces = :Pieces, Time = :Time, "
        "DepartureTime = :DepartureTime, Note = :Note, FK_PacketChargeDepartment = :FK_PacketChargeDepartment, PlaceText = :PlaceText, "
        "WareText = :WareText, HallNumber = :HallNumber, FK_HallNumber = :FK_HallNumber, FK_HallLineNumber = :FK_HallLineNumber, "
        "WareNumber = :WareNumber, Price = :Price, IsPiecesUserModified = :IsPiecesUserModified, PiecesModifiedDiff = :PiecesModifiedDiff, "
        "IsUserModified = :IsUserModified, PacketItemWareNumber = :PacketItemWareNumber, PacketItemWareText = :PacketItemWareText, "
        "PacketItemPrice = :PacketItemPrice WHERE ArrangementLineNumber = :ArrangementLineNumber");
}

void Bind(TExtSQLQuery& AUpdate, const TRow& r)
{
    const QList<QPair<const char*, Variant>> values{{"Pieces", Variant(r.Pieces)},
                                                    {"Time", Variant(r.Time)},
                                                    {"DepartureTime", Variant(r.DepartureTime.trimmed())},
                                                    {"Note", Variant(r.Note)},
                                                    {"FK_PacketChargeDepartment", Key(r.FK_PacketChargeDepartment)},
                                                    {"PlaceText", Variant(r.PlaceText)},
                                                    {"WareText", Variant(r.WareText)},
                                                    {"HallNumber", Key(r.HallNumber)},
                                                    {"FK_HallNumber", Key(r.FK_HallNumber)},
                                                    {"FK_HallLineNumber", Key(r.FK_HallLineNumber)},
                                                    {"WareNumber", Key(r.WareNumber)},
                                                    {"Price", Variant(r.Price)},
                                                    {"IsPiecesUserModified", Variant(r.IsPiecesUserModified)},
                                                    {"PiecesModifiedDiff", Variant(r.PiecesModifiedDiff)},
                                                    {"IsUserModified", Variant(r.IsUserModified)},
                                                    {"PacketItemWareNumber", Key(r.PacketItemWareNumber)},
                                                    {"PacketItemWareText", Variant(r.PacketItemWareText)},
                                                    {"PacketItemPrice", Variant(r.PacketItemPrice)},
                                                    {"ArrangementLineNumber", Variant(r.ArrangementLineNumber)}};
    for (const auto& value : values)
        AUpdate.ParamByName(QLatin1String(value.first)).SetValue(value.second);
}

// A text is written as a text, a null one as an empty one; the select trims the texts but
// the note (the ware text in the statement, the others as read). A key below 1 is written
// as null and read as 0, and the ware-rule flag is not written.
void AsStored(TRow& r)
{
    for (QString* text : {&r.Time, &r.DepartureTime, &r.PlaceText, &r.WareText, &r.PacketItemWareText})
        *text = text->trimmed();
    for (QString* text : {&r.Time, &r.DepartureTime, &r.Note, &r.PlaceText, &r.WareText, &r.PacketItemWareText})
        if (text->isNull())
            *text = QStringLiteral("");
    for (int* key : {&r.FK_PacketChargeDepartment, &r.HallNumber, &r.FK_HallNumber, &r.FK_HallLineNumber, &r.WareNumber, &r.PacketItemWareNumber})
        *key = std::max(*key, 0);
    r.WareHasRule = r.StoredWareHasRule;
}

}   // namespace ArrangementCurrentLines

void TArrangementUtilsMX::ProcessNewArrangementLines(TClientDataSet& AOldDepartments, TClientDataSet& AOldLines, TGenerateArrangementParams& AParams,
                                                     bool AForceRecreate)
{
    TProcessing(AParams, AForceRecreate).Run(AOldDepartments, AOldLines);
}

bool TArrangementUtilsMX::ExistsUserDeletedArrLineDep(TDbState* AState, int AReferenceNumber, int AGuestNumber, TDataSet& ADataset,
                                                      int APK_DepartmentNumber)
{
    TArrangementLinesDepDeletedFX rows(nullptr, AState);
    TArrangementLinesDepDeletedAccess& A = *rows.Properties;
    A.SetReferenceNumber(AReferenceNumber);
    A.SetGuestNumber(AGuestNumber);
    A.SetFK_DepartmentNumber(APK_DepartmentNumber);
    A.SetDate(Text(ADataset, "Date"));
    A.SetPacketItemNumber(Integer(ADataset, "PacketItemNumber"));
    A.SetPacketItemWarenumber(Integer(ADataset, "WareNumber"));
    A.SetPacketItemTime(Text(ADataset, "PacketItemTime"));
    A.SetPacketItemPrice(Money(ADataset, "PacketItemPrice"));
    rows.Open();
    return rows.RecordCount() == 1;
}
