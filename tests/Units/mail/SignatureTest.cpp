// Mail signatures: which signature a mail gets by kind and body format, copies, links to
// every ordinary user, and deleting a shared signature.
#include "tests/Units/mail/MailTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/PersonnelSignatureMX.h"
#include "Units/mail/PersonnelSignatureXtabFX.h"
#include "Units/mail/SignatureFX.h"

#include <gtest/gtest.h>

namespace {

constexpr int PlainText = 0, Html = 1;

int Add(int AUser, int AFormat, TMailType AKind, const QString& AText)
{
    int id = 0;
    mail::InOwnTransaction(QStringLiteral("test"), [&](TDbState* AState) {
        id = TPersonnelSignatureMX::AddSignature(AState, AUser, AFormat, int(AKind), AText + QStringLiteral(" title"), AText);
    });
    return id;
}

}   // namespace

class SignatureTest : public TMailTest {
protected:
    int Links(int ASignatureID) const
    {
        return Query(QStringLiteral("SELECT COUNT(*) FROM PersonnelSignatureXtab WHERE FK_SignatureID = %1").arg(ASignatureID))
            .Value(0, 0)
            .AsInteger();
    }
    QList<int> OrdinaryUsers() const
    {
        QList<int> users;
        for (const auto& row : Query(QStringLiteral("SELECT UserIDNumber FROM Personel WHERE UserTypeNumber = 1 ORDER BY 1")).Rows)
            users << row.at(0).AsInteger();
        return users;
    }
};

TEST_F(SignatureTest, TheSignatureOfAMail)
{
    const int confirmation = Add(Receptionist, Html, TMailType::mltConfirmation, QStringLiteral("<b>Confirmations</b>"));
    const int report = Add(Receptionist, Html, TMailType::mltReport, QStringLiteral("<b>Reports</b>"));
    const int plain = Add(Receptionist, PlainText, TMailType::mltGeneral, QStringLiteral("Plain general"));
    Add(Manager, PlainText, TMailType::mltReport, QStringLiteral("Manager's plain"));
    struct TCase {
        int User, Format;
        TMailType Kind;
        QString Text;
        int ID;
    } cases[] = {
        {Receptionist, Html, TMailType::mltReport, QStringLiteral("<b>Reports</b>"), report},
        {Receptionist, Html, TMailType::mltConfirmation, QStringLiteral("<b>Confirmations</b>"), confirmation},
        // No bill signature: the lowest kind of the format.
        {Receptionist, Html, TMailType::mltBill, QStringLiteral("<b>Confirmations</b>"), confirmation},
        {Receptionist, PlainText, TMailType::mltReport, QStringLiteral("Plain general"), plain},
        // Only plain signatures: an HTML mail goes without.
        {Manager, Html, TMailType::mltReport, QString(), 0},
        {Manager, 2, TMailType::mltReport, QString(), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.User).arg(c.Format).arg(int(c.Kind)).toStdString());
        EXPECT_EQ(TPersonnelSignatureMX::GetSignature(c.User, c.Format, c.Kind), c.Text);
        EXPECT_EQ(TPersonnelSignatureMX::GetSignatureID(c.User, c.Format, c.Kind), c.ID);
    }
    EXPECT_EQ(TPersonnelSignatureMX::GetSignature(Receptionist, Html), QStringLiteral("<b>Confirmations</b>"));
    EXPECT_EQ(TPersonnelSignatureMX::GetSignatureWithID(report), QStringLiteral("<b>Reports</b>"));
    EXPECT_TRUE(TPersonnelSignatureMX::HasMultipleSignatures(Receptionist, Html));
    EXPECT_FALSE(TPersonnelSignatureMX::HasMultipleSignatures(Receptionist, PlainText));

    const std::unique_ptr<TClientDataSet> list = TPersonnelSignatureMX::GetSignaturesDataset(Receptionist, Html);
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(list->FieldByName(QStringLiteral("SignatureID"))->AsInteger())
                    .arg(list->FieldByName(QStringLiteral("SignatureType"))->AsInteger())
                    .arg(list->FieldByName(QStringLiteral("SignatureTitle"))->AsString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("%1:2:<b>Confirmations</b> title").arg(confirmation),
                                 QStringLiteral("%1:5:<b>Reports</b> title").arg(report)}));

    TSignatureFX fx;
    fx.SelectForSignatureList(Receptionist, Html);
    fx.Open();
    EXPECT_EQ(fx.RecordCount(), 2);
}

TEST_F(SignatureTest, SetCopyAssignAndDelete)
{
    const int standard = Add(Receptionist, PlainText, TMailType::mltGeneral, QStringLiteral("Standard"));
    mail::InOwnTransaction(QStringLiteral("test"), [&](TDbState* AState) {
        TPersonnelSignatureMX::SetSignature(AState, standard, Receptionist, Html, int(TMailType::mltBill), QStringLiteral("Standard"),
                                            QStringLiteral("Kind regards"));
        const int copy = TSignatureFX::CopySignature(AState, standard);
        TPersonnelSignatureXtabFX::Add(AState, Manager, copy);
    });
    const TDbResultSet rows = Query(QStringLiteral("SELECT SignatureTitle, Signature, SignatureTextType, SignatureType "
                                                   "FROM Signature ORDER BY SignatureID"));
    ASSERT_EQ(rows.RowCount(), 2);
    // The text type of an existing signature stays.
    EXPECT_EQ(rows.Value(0, 0).AsString() + u'|' + rows.Value(0, 1).AsString() + u'|' + rows.Value(0, 2).AsString() + u'|' +
                  rows.Value(0, 3).AsString(),
              QStringLiteral("Standard|Kind regards|0|3"));
    EXPECT_EQ(rows.Value(1, 0).AsString() + u'|' + rows.Value(1, 1).AsString() + u'|' + rows.Value(1, 2).AsString() + u'|' +
                  rows.Value(1, 3).AsString(),
              QStringLiteral("Copy of Standard|Kind regards|0|3"));

    // Assigning twice links each ordinary user once.
    const QList<int> ordinary = OrdinaryUsers();
    ASSERT_GE(ordinary.size(), 2);
    TPersonnelSignatureMX::AssignSignatureToAllUsers(standard);
    TPersonnelSignatureMX::AssignSignatureToAllUsers(standard);
    EXPECT_EQ(Links(standard), ordinary.size());

    // A shared signature loses one user's link and stays.
    mail::InOwnTransaction(QStringLiteral("test"), [&](TDbState* AState) {
        EXPECT_TRUE(TPersonnelSignatureMX::SignatureHasMultipleUsers(AState, standard));
        TPersonnelSignatureMX::DeleteSignature(AState, Receptionist, standard);
    });
    EXPECT_EQ(Links(standard), ordinary.size() - 1);
    EXPECT_FALSE(TPersonnelSignatureMX::CanDeleteSignature(standard));
    mail::InOwnTransaction(QStringLiteral("test"), [&](TDbState* AState) {
        TPersonnelSignatureMX::DeleteSignatureFromAllUsers(AState, standard);
    });
    EXPECT_EQ(Links(standard), 0);
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Signature WHERE SignatureID = %1").arg(standard)).Value(0, 0).AsInteger(), 0);

    // The last user's delete takes the signature with it, in the caller's transaction.
    const int own = Add(Receptionist, Html, TMailType::mltReport, QStringLiteral("Own"));
    mail::InOwnTransaction(QStringLiteral("test"), [&](TDbState* AState) {
        EXPECT_FALSE(TPersonnelSignatureMX::SignatureHasMultipleUsers(AState, own));
        TPersonnelSignatureMX::DeleteSignature(AState, Receptionist, own);
    });
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Signature WHERE SignatureID = %1").arg(own)).Value(0, 0).AsInteger(), 0);
}

TEST_F(SignatureTest, CopiesForEveryOtherOrdinaryUser)
{
    const int source = Add(Receptionist, Html, TMailType::mltReport, QStringLiteral("Team"));
    TPersonnelSignatureMX::CopySignatureToAllUserIndividually(source, Receptionist);
    const QList<int> ordinary = OrdinaryUsers();
    EXPECT_EQ(Links(source), 1);
    for (int user : ordinary) {
        SCOPED_TRACE(user);
        const TDbResultSet own = Query(QStringLiteral("SELECT s.SignatureID, s.SignatureTitle FROM Signature s "
                                                      "JOIN PersonnelSignatureXtab x ON x.FK_SignatureID = s.SignatureID "
                                                      "WHERE x.FK_UserIDNumber = %1").arg(user));
        ASSERT_EQ(own.RowCount(), 1);
        if (user == Receptionist)
            EXPECT_EQ(own.Value(0, 0).AsInteger(), source);
        else
            EXPECT_EQ(own.Value(0, 1).AsString(), QStringLiteral("Copy of Team title"));
    }
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Signature")).Value(0, 0).AsInteger(), ordinary.size());
}
