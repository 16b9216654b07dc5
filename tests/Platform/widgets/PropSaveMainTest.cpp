// The saver on a small window: which controls it keeps, the sections they get, and the
// key shared by numbered copies of one window.
#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Platform/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A criteria window with one control of every kind, one inside a frame that owns its
// controls, one on a scrolled page (inside Qt's viewport), and controls the saver leaves alone.
class TSampleWindow : public QWidget {
public:
    explicit TSampleWindow(const QString& AName)
    {
        setObjectName(AName);
        auto* layout = new QVBoxLayout(this);
        Edit = Named<QLineEdit>("Edit1", layout);
        Check = Named<QCheckBox>("CheckBox1", layout);
        Check->setTristate(true);
        Radio = Named<QRadioButton>("Radio1", layout);
        Named<QRadioButton>("Radio2", layout);
        Group = Named<TRadioGroup>("Group1", layout);
        Group->SetItems({"a", "b", "c"});
        Memo = Named<QPlainTextEdit>("Memo1", layout);
        auto* frame = Named<QFrame>("Frame1", layout);
        frame->setProperty(TPropSaveMain::OwnerProperty, true);
        auto* inner = new QVBoxLayout(frame);
        FrameEdit = Named<QLineEdit>("Edit1", inner);
        auto* scroll = Named<QScrollArea>("Scroll1", layout);
        auto* page = new QWidget;
        auto* scrolled = new QVBoxLayout(page);
        scroll->setWidget(page);
        ScrolledCheck = Named<QCheckBox>("CheckBox2", scrolled);
        layout->addWidget(new QLineEdit(this));   // no name
        Named<QSpinBox>("Spin1", layout);         // not a kept kind; its inner edit neither
        Saver = new TPropSaveMain(this, &Document);
        Saver->SetStdControls(TPropSaveMain::CollectStdControls(this));
    }

    template <typename T>
    T* Named(const char* AName, QBoxLayout* ALayout)
    {
        auto* w = new T(ALayout->parentWidget());
        w->setObjectName(QString::fromLatin1(AName));
        ALayout->addWidget(w);
        return w;
    }

    TPropSaveFile Document;
    TPropSaveMain* Saver;
    QLineEdit* Edit;
    QCheckBox* Check;
    QRadioButton* Radio;
    TRadioGroup* Group;
    QPlainTextEdit* Memo;
    QLineEdit* FrameEdit;
    QCheckBox* ScrolledCheck;
};

}   // namespace

TEST(PropSaveMainTest, KeepsNamedStandardControlsInSectionsOfTheirOwn)
{
    TSampleWindow w(QStringLiteral("Criteria"));
    QStringList names;
    for (QWidget* c : w.Saver->StdControls())
        names << w.Saver->ControlSection(c);
    EXPECT_EQ(names, (QStringList{"Criteria.Edit1", "Criteria.CheckBox1", "Criteria.Radio1", "Criteria.Radio2",
                                  "Criteria.Group1", "Criteria.Memo1", "Criteria.Frame1.Edit1", "Criteria.CheckBox2"}));

    w.Edit->setText("A\tB");
    w.Check->setCheckState(Qt::PartiallyChecked);
    w.Radio->setChecked(true);
    w.Group->SetItemIndex(2);
    w.Memo->setPlainText("first\nsecond\n");
    w.FrameEdit->setText("inner");
    w.ScrolledCheck->setChecked(true);
    QString handlerKey;
    w.Saver->OnSaveProperties = [&](TPropSaveFile& AFile, const QString& AKey) {
        handlerKey = AKey;
        AFile.WriteInteger(AKey, "Own", 7);
    };
    w.Saver->SaveProperties();
    EXPECT_EQ(handlerKey, "Criteria");
    EXPECT_EQ(w.Document.SaveToBytes(),
              QByteArray("[Criteria.Edit1]\r\nText=A_#9_B\r\n\r\n"
                         "[Criteria.CheckBox1]\r\nState=2\r\n\r\n"
                         "[Criteria.Radio1]\r\nChecked=1\r\n\r\n"
                         "[Criteria.Radio2]\r\nChecked=0\r\n\r\n"
                         "[Criteria.Group1]\r\nItemIndex=2\r\n\r\n"
                         "[Criteria.Memo1]\r\nItemsCount=2\r\nItem0=first\r\nItem1=second\r\n\r\n"
                         "[Criteria.Frame1.Edit1]\r\nText=inner\r\n\r\n"
                         "[Criteria.CheckBox2]\r\nState=1\r\n\r\n"
                         "[Criteria]\r\nOwn=7\r\n\r\n"));

    // A second save erases each control's section first: no stale memo items survive.
    w.Memo->clear();
    w.Saver->SaveProperties();
    EXPECT_EQ(w.Document.Keys("Criteria.Memo1"), QStringList{"ItemsCount"});

    TSampleWindow other(QStringLiteral("Criteria"));
    other.Document.LoadFromBytes(w.Document.SaveToBytes());
    other.Memo->setPlainText("to be emptied");
    int ownRead = 0;
    other.Saver->OnReadProperties = [&](TPropSaveFile& AFile, const QString& AKey) { ownRead = AFile.ReadInteger(AKey, "Own", 0); };
    other.Saver->ReadProperties();
    EXPECT_EQ(other.Edit->text(), "A\tB");
    EXPECT_EQ(other.Check->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(other.Radio->isChecked());
    EXPECT_EQ(other.Group->ItemIndex(), 2);
    EXPECT_EQ(other.Memo->toPlainText(), "");
    EXPECT_EQ(other.FrameEdit->text(), "inner");
    EXPECT_TRUE(other.ScrolledCheck->isChecked());
    EXPECT_EQ(ownRead, 7);
}

TEST(PropSaveMainTest, NumberedCopiesOfAWindowShareOneKey)
{
    TSampleWindow second(QStringLiteral("Arrivals_2"));
    second.Edit->setText("saved by the second copy");
    second.Saver->SaveProperties();
    EXPECT_TRUE(second.Document.SectionExists("Arrivals.Edit1"));

    TSampleWindow third(QStringLiteral("Arrivals_3"));
    third.Document.LoadFromBytes(second.Document.SaveToBytes());
    third.Saver->ReadProperties();
    EXPECT_EQ(third.Edit->text(), "saved by the second copy");

    // A document that has a section of the exact name keeps that name as the key.
    third.Document.WriteInteger("Arrivals_3", "Own", 1);
    EXPECT_EQ(third.Saver->SectionKey(), "Arrivals_3");
    // A name whose only "_" is its first character keeps it.
    TSampleWindow lead(QStringLiteral("_Lead"));
    EXPECT_EQ(lead.Saver->SectionKey(), "_Lead");
}

TEST(PropSaveMainTest, AMissingKeyLeavesTheControlAndADisabledDocumentDoesNothing)
{
    TSampleWindow w(QStringLiteral("W"));
    w.Edit->setText("typed");
    w.Check->setCheckState(Qt::Checked);
    w.Document.LoadFromBytes("[W.Memo1]\r\nItem0=no count\r\n");
    w.Memo->setPlainText("kept");
    w.Saver->ReadProperties();
    EXPECT_EQ(w.Edit->text(), "typed");
    EXPECT_EQ(w.Check->checkState(), Qt::Checked);
    EXPECT_EQ(w.Memo->toPlainText(), "kept");

    w.Document.SetDisabled(true);
    bool called = false;
    w.Saver->OnSaveProperties = [&](TPropSaveFile&, const QString&) { called = true; };
    w.Saver->SaveProperties();
    EXPECT_FALSE(called);
    w.Document.SetDisabled(false);
    EXPECT_FALSE(w.Document.SectionExists("W.Edit1"));
}
