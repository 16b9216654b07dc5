#pragma once
// TPropSaveMain: writes a window's standard controls into its ini document
// (TPropSaveFile) and reads them back, and lets the window add keys of its own through two
// handlers. It acts only when told (SaveProperties, ReadProperties).
//
// The window's key K is its class name (UseClassName) or its object name; when the
// document has no section of that name and the name holds "_" after its first character,
// K is the name up to its last "_", so that numbered copies of one window (X_2, X_3)
// share the key X. Each control has the section K "." name, or K "." owner "." name for a
// control inside containers that own their controls (a widget whose property
// "propSaveOwner" is true), every such owner between the control and the window named.
//
// Kept controls (the first matching kind wins), each with a name:
//   memo (QPlainTextEdit, QTextEdit)  its lines as "ItemsCount", "Item0" ... in the section
//   check box                          "State": 0 unchecked, 1 checked, 2 grayed
//   radio button                       "Checked"
//   radio group (TRadioGroup)          "ItemIndex"
//   single-line edit (QLineEdit)       "Text"
// A control's section is erased before it is written.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class TPropSaveFile;

class TPropSaveMain : public QObject {
public:
    // The dynamic property that makes a container the owner of the controls inside it.
    static const char* const OwnerProperty;

    using TPropertiesEvent = std::function<void(TPropSaveFile& AFile, const QString& AKey)>;
    using TIncludeControl = std::function<bool(QWidget* AControl)>;

    // Owned by AOwner (a window, or any object that names the setting). The document
    // belongs to the caller and must outlive the saver or be detached with SetFile.
    TPropSaveMain(QObject* AOwner, TPropSaveFile* AFile);

    TPropSaveFile* File() const { return FFile; }
    void SetFile(TPropSaveFile* AFile) { FFile = AFile; }
    bool UseClassName() const { return FUseClassName; }
    void SetUseClassName(bool Value) { FUseClassName = Value; }

    // The owner's class name or object name, as UseClassName says.
    QString OwnerName() const;
    // K for the current document.
    QString SectionKey() const;
    QString ControlSection(const QWidget* AControl) const;

    // The controls kept, usually from CollectStdControls.
    void SetStdControls(const QList<QWidget*>& AControls);
    QList<QWidget*> StdControls() const;
    // A named memo, check box, radio button, radio group or single-line edit.
    static bool IsStdControl(const QWidget* AControl);
    // Every kept control below ARoot that AInclude accepts (all without it), walking the
    // children in order and into containers; the parts Qt builds inside its own controls
    // (names beginning "qt_") are not walked.
    static QList<QWidget*> CollectStdControls(QWidget* ARoot, const TIncludeControl& AInclude = {});

    // Run after the controls are written and read, with the document and K.
    TPropertiesEvent OnSaveProperties;
    TPropertiesEvent OnReadProperties;

    // Writes the controls into the document, then OnSaveProperties. Nothing without a
    // document or with a disabled one.
    void SaveProperties();
    // Reads the controls from the document, then OnReadProperties; likewise.
    void ReadProperties();

private:
    void SaveControl(const QString& ASection, QWidget* AControl);
    void ReadControl(const QString& ASection, QWidget* AControl);

    TPropSaveFile* FFile;
    bool FUseClassName = false;
    QList<QPointer<QWidget>> FStdControls;
};
