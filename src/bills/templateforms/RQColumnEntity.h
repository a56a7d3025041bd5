#pragma once

#include "BaseEntity.h"
#include "RQDefaultEntity.h"
#include "RQRightEntity.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

// One column of a template bill area as the server defines it, with its current value. The
// display kind follows from COL_TYPE and COL_ISEDIT; the value starts from the default.
class RQColumnEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString COL_CODE MEMBER COL_CODE)
    Q_PROPERTY(QString COL_NAME MEMBER COL_NAME)
    Q_PROPERTY(QString COL_MAXLENTH MEMBER COL_MAXLENTH)
    Q_PROPERTY(RQDefaultEntity COL_DEFVALUE MEMBER COL_DEFVALUE)
    Q_PROPERTY(bool COL_ISEDIT MEMBER COL_ISEDIT)
    Q_PROPERTY(bool COL_REQUIRED MEMBER COL_REQUIRED)
    Q_PROPERTY(QString COL_TYPE MEMBER COL_TYPE)
    Q_PROPERTY(QString COL_UNIT MEMBER COL_UNIT)
    Q_PROPERTY(QString COL_SELECT_URL MEMBER COL_SELECT_URL)
    Q_PROPERTY(QString COL_RESET MEMBER COL_RESET)
    Q_PROPERTY(QJsonObject COL_PARAMETER_FIX MEMBER COL_PARAMETER_FIX)
    Q_PROPERTY(QJsonObject COL_PARAMETER_REF MEMBER COL_PARAMETER_REF)
    Q_PROPERTY(QJsonObject COL_CHANGE_RESET MEMBER COL_CHANGE_RESET)
    Q_PROPERTY(QString COL_DATA_TYPE MEMBER COL_DATA_TYPE)
    TVX_RECORD(RQColumnEntity)
public:
    // Display kinds (showType).
    enum ShowType : quint32 {
        ShowText = 0,
        ShowSelect = 1,
        ShowTextArea = 2,
        ShowDate = 3,
        ShowTime = 4,
        ShowHidden = 5,
        ShowAmount = 6,
        ShowNumber = 7,
        ShowReadOnly = 8,
        ShowSwitch = 9,
        ShowOperation = 10,
    };

    QString COL_CODE;
    QString COL_NAME;
    QString COL_MAXLENTH;
    RQDefaultEntity COL_DEFVALUE;
    bool COL_ISEDIT = false;
    bool COL_REQUIRED = false;
    QString COL_TYPE;
    QString COL_UNIT;
    QString COL_SELECT_URL;
    QString COL_RESET;
    QJsonObject COL_PARAMETER_FIX;
    QJsonObject COL_PARAMETER_REF;
    QJsonObject COL_CHANGE_RESET;
    QString COL_DATA_TYPE;

    // Client-side state, never read from or written to JSON.
    quint32 showType = ShowReadOnly;

    // A column mapped from its JSON form: the default is taken as the value, then the display
    // kind derived (which writes "0.00" / "0" into amount and number columns).
    static RQColumnEntity fromJson(const QJsonObject &object);
    // Applies the default to the value and derives the display kind, as after mapping.
    void applyDefaultAndType();

    // Sets COL_TYPE and derives showType.
    void setColType(const QString &type);
    void updateShowType();

    qint64 maxLength() const;
    void setMaxLength(qint64 length) { m_maxLength = length; }

    RQRightEntity &rightData() { return m_rightData; }
    const RQRightEntity &rightData() const { return m_rightData; }
    void setRightData(const RQRightEntity &value) { m_rightData = value; }
    // Replaces the value by one built from the dictionary (keys label, value, isdeduction, data).
    void updateRightDataWithData(const QJsonObject &dictionary);
    void clearRightData() { m_rightData = RQRightEntity(); }

    bool isEdit() const { return COL_ISEDIT; }
    bool isHidden() const { return showType == ShowHidden; }
    quint32 showStyle() const { return COL_ISEDIT ? 1 : 2; }
    bool isTypeEqualTable() const;
    // A list or table column that names its lookup (editable or not).
    bool hasLookup() const { return isTypeEqualTable() && !COL_SELECT_URL.isEmpty(); }
    bool isAmount() const { return COL_TYPE == QLatin1String("AMOUNT"); }

    QString displayName() const { return COL_NAME; }
    QString displayValue() const { return m_rightData.label; }
    QString displayValueAndUnit() const;

    // The lookup's action with ".ajax" read as ".app"; empty when there is none. Use
    // lookupAction() to post it: it accepts only a bare action name.
    QString urlString() const;
    // The lookup action accepted for the request road (without its suffix); none when the
    // server named something other than a bare action on the gateway.
    std::optional<QString> lookupAction() const;

    // Checks of a required, shown column; the message or none.
    std::optional<RQError> checkNoEmpty() const;
    std::optional<RQError> checkFillContentLength() const;
    std::optional<RQError> checkNoEmptyAndFillLength() const;

    // {COL_CODE: value, else label, else ""}; empty without a code.
    QJsonObject submitParameter() const;
    // The submitted text alone.
    QString submitValue() const;

    // [status name, icon name] of the "main_billStatus" column; two empty texts for others.
    QStringList billStatusInfoOfNameAndImage() const;

    // The value's label as a whole number (NUMBER columns hold 64-bit values); 0 when empty.
    qint64 numberValue() const;

private:
    qint64 m_maxLength = 100;
    RQRightEntity m_rightData;
};
