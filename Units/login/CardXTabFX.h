#pragma once
// The links of cards to what they stand for. TBaseCardXTabFX is the base of every card link
// table (the staff's PersonnelCardXTab here; the reservation and folio links elsewhere):
// each row joins one card (FK_Card) to one or two owner keys, and is ended, never deleted,
// by writing the event-log number of its ending into LogNumberDelete. A link is in force
// while LogNumberDelete is empty.
//
// TPersonnelCardXTabFX is the staff link: which member of staff holds which card, and so
// who a login card signs in. Card strings and password hashes it reads are never written
// to the program log.
#include "Units/data/ExtQuery.h"
#include "Units/data/TableAccess.h"
#include "Units/login/CardTL.h"

#include <QList>
#include <QString>
#include <memory>

class TDataSet;
class TDbState;

enum class TPrimaryKey { pkFirst, pkSecond };
// How many owner keys a link table has.
enum class TCardXTabPrimaryKeySet { pksOne, pksTwo };

struct TCardXTabPrimaryKey {
    int PrimaryKey1 = 0;
    int PrimaryKey2 = 0;
};
using TCardXTabPrimaryKeys = QList<TCardXTabPrimaryKey>;

// The columns every link table shares, and its owner keys by position. The owner keys are
// the key columns of the link table besides the card and the log numbers, in column order.
class TCardXTabAccess : public TTableAccess {
public:
    explicit TCardXTabAccess(TExtQuery* Owner);

    int FK_Card() const;
    void SetFK_Card(int Value);
    int LogNumberCreate() const;
    void SetLogNumberCreate(int Value);
    // 0 while the link is in force.
    int LogNumberDelete() const;
    void SetLogNumberDelete(int Value);
    bool InForce() const;
    // Puts an ended link back in force.
    void ClearLogNumberDelete();
    int PrimaryKey(TPrimaryKey Ix) const;
    void SetPrimaryKey(TPrimaryKey Ix, int Value);
    // Empty when the table has no such owner key.
    QString PrimaryKeyName(TPrimaryKey Ix) const;
    // Names the owner key columns where the dictionary's column order does not give them
    // (an empty second: one owner key).
    void ChangePrimaryKeyNames(const QString& APrimaryKeyFirst, const QString& APrimaryKeySecond);
    // The card type of the current row (column "Type" of the selects that join CardType).
    TCardType Type() const;

private:
    QString FPrimaryKeyFirst;
    QString FPrimaryKeySecond;
};

class TBaseCardXTabFX : public TExtQuery {
public:
    explicit TBaseCardXTabFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TBaseCardXTabFX() override;

    // Made on first use (the table definition must be bound by then); freed with the class.
    TCardXTabAccess* Properties();

    virtual TCardXTabPrimaryKeySet PrimaryKeySet() const = 0;
    // Opens the links of the owners named in the first column of AClientDataset's rows.
    virtual void OpenByPrimaryKey(TDataSet& AClientDataset);
    // Opens the links of the owners in the list.
    virtual void OpenByPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys);
    // Opens the links in force of the card whose string this is (ClearCardSQL(true)), with
    // their card types; the string is bound as a parameter. Raises for a link table whose
    // select does not join the card register.
    void OpenByCardString(const QString& CardString);

    // Looks the card string up in the link table T: true with the first owner key, the
    // second (pksTwo tables only) and the card type of the first row found; otherwise -1,
    // -1 and ctUnknown.
    template <typename T>
    static bool FindByCardString(const QString& CardString, int& APrimaryKey1, int& APrimaryKey2, TCardType& ACardType)
    {
        T fx;
        return fx.FindCardString(CardString, APrimaryKey1, APrimaryKey2, ACardType);
    }

protected:
    // Clears every part of the statement but the sort order, and the card-string filter of
    // an earlier OpenByCardString. A link table whose select joins Card and CardType (their
    // columns CardString and Type among the result) then sets it, narrowed to the links in
    // force with AOnlyActive, and answers true; the base answers false.
    virtual bool ClearCardSQL(bool AOnlyActive);
    // Closes the client rows and the query, so that a new statement is built at the next open.
    void CloseRows();
    // The select of ClearCardSQL(false) for the owners of the list, opened: the where lines
    // get "AND ((1=2)", one "OR (...)" line per owner over the columns of AAlias, and ")",
    // so that an empty list selects nothing.
    void OpenOwners(const TCardXTabPrimaryKeys& APrimaryKeys, const QString& AAlias);
    // The owners named by the rows of ADataSet: its first field, and its second for a table
    // of two owner keys (-1 otherwise).
    TCardXTabPrimaryKeys OwnersOfRows(TDataSet& ADataSet) const;
    // Raises that this link table does not offer AOperation.
    [[noreturn]] void NotOffered(const QString& AOperation) const;

private:
    bool FindCardString(const QString& CardString, int& APrimaryKey1, int& APrimaryKey2, TCardType& ACardType);

    std::unique_ptr<TCardXTabAccess> FProperties;
};

class TPersonnelCardXTabFX : public TBaseCardXTabFX {
public:
    explicit TPersonnelCardXTabFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    TCardXTabPrimaryKeySet PrimaryKeySet() const override { return TCardXTabPrimaryKeySet::pksOne; }
    // The links in force of the staff members named in AClientDataset's first column (every
    // staff member when it has no rows) through enabled card types, with UserIDCode,
    // PasswordHash, Card.CardString and CardType.Type.
    void OpenByPrimaryKey(TDataSet& AClientDataset) override;
    using TBaseCardXTabFX::OpenByPrimaryKey;

    // The user code and password hash of the staff member who holds the card in force
    // through an enabled card type of the kind; false and both empty otherwise.
    static bool GetUserInfoFromCard(int FK_Card, TCardType ACardType, QString& AUserIDCode, QString& APasswordHash);
    // Links the card to the staff member under AState; an ended link of the two is put back
    // in force with the new log number rather than written twice.
    static void PersonnelCardAdd(TDbState* AState, int AUserIDNumber, int FK_Card, int LogNumberAdd);
    // Ends the link in force of the two under AState; nothing when there is none.
    static void PersonnelCardDelete(TDbState* AState, int AUserIDNumber, int FK_Card, int LogNumberDelete);
    // Whether the staff member has a card link in force, and its card (FK_Card is left
    // unchanged otherwise).
    static bool PersonnelCardExists(int AUserIDNumber, int& FK_Card);
    // Whether the card is linked in force to a staff member, and to whom (UserIDNumber is
    // left unchanged otherwise).
    static bool PersonnelCardAssigned(int FK_Card, int& UserIDNumber);

private:
    // The joined select of staff, their links in force, the cards and the enabled card types.
    void SelectStaffCards(const QString& AProcName, const QString& AColumns);
    // Opens the links of the two (either may be 0: not narrowed) under AState.
    void OpenLinks(int AUserIDNumber, int FK_Card);
    // The first link in force of those open.
    bool LocateInForce();
};
