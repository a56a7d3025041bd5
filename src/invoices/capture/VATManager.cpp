/*
 * Recognises invoices from a photo, the live camera or the text of a QR code and brings the
 * results into one form. A photo is read synchronously with the manager's own engine, while the
 * camera screen does its own reading and its signal is passed on; both store the field positions
 * and then call the delegate. QR text needs no engine and is returned directly to the caller. Maps
 * built by resultWithFields share one set of keys, which resultForQRText then fills in. Two
 * helpers turn pictures upright.
 */
#include "VATManager.h"

#include "BaseNavigationController.h"
#include "RQQRCodeDecoder.h"
#include "VATCameraController.h"
#include "VATRecognitionEngine.h"

#include <QDate>
#include <QImageReader>
#include <QTransform>

VATManager::VATManager() = default;
VATManager::~VATManager() = default;

VATManager *VATManager::sharedVATManager()
{
    // Never released: it outlives every screen that set itself as its delegate.
    static VATManager *const shared = new VATManager();
    return shared;
}

// Created on first use and kept for later photos; the manager owns it, so callers must not delete
// the pointer.
VATRecognitionEngine *VATManager::vatEngine()
{
    if (!m_vatEngine)
        m_vatEngine = std::make_unique<VATRecognitionEngine>();
    return m_vatEngine.get();
}

// The value names the turn that fixOrientation applies: an angle of 90 gives Right, which is
// turned 90 degrees clockwise. Angles other than 90, 180 and 270 count as upright.
VATManager::Orientation VATManager::orientationForAngle(int angle)
{
    switch (angle) {
    case 90:
        return Right;
    case 270:
        return Left;
    case 180:
        return Down;
    default:
        return Up;
    }
}

// Blocks the caller until the photo has been read. False means the engine did not start, and the
// delegate is then not called. True says only that a reading took place; whether it succeeded is
// in the code the delegate gets.
bool VATManager::recognizeVATWithPhoto(const QImage &photo)
{
    VATRecognitionEngine *engine = vatEngine();
    if (engine->start() != 0)
        return false;
    const int code = engine->recognizeStill(photo);
    // The source image keeps its pixels; only the turn the engine found is recorded on it.
    QImage source = photo;
    source.setText(QStringLiteral("Orientation"), QString::number(int(orientationForAngle(engine->detectedAngle()))));
    // Stored before the delegate is called, so the positions already match the result it receives.
    m_dataPositionArray = engine->positions();
    const QVariantMap result = code == VATRecognitionEngine::kFound ? engine->result() : QVariantMap();
    // A delegate that is gone or does not implement the interface gives null here. The result is
    // then dropped, but the engine is still released.
    if (auto *delegate = dynamic_cast<VATManagerDelegate *>(m_delegate.data()))
        delegate->recognizeVATPhotoFinishWithSrcImage(source, engine->cutImage(), result, code);
    // Must follow the delegate call, as the cut-out, the result and the positions are read from
    // the engine.
    engine->release();
    return true;
}

// Passes a camera result on unchanged, failed ones included. Without a delegate it also leaves the
// positions of the previous recognition in place.
void VATManager::cameraControllerRecognizeVATWithResult(VATCameraController *camera, const QVariantMap &result,
                                                        const QImage &srcImage, const QImage &vatImage,
                                                        const QVariantList &dataPositionArray,
                                                        VATCornerEditViewController *editController, int errorCode)
{
    if (!m_delegate)
        return;
    m_dataPositionArray = dataPositionArray;
    if (auto *delegate = dynamic_cast<VATManagerDelegate *>(m_delegate.data()))
        delegate->cameraControllerRecognizeVATByVideoFinishWithResult(camera, result, srcImage, vatImage, editController, errorCode);
}

// These strings are the contract for result maps: resultWithFields creates an entry for each, and
// resultForQRText writes to the same spellings. A key changed here must be changed there too, or
// the map would hold both the old and the new one.
QStringList VATManager::resultKeys()
{
    return {QStringLiteral("发票代码"),     QStringLiteral("发票号码"),         QStringLiteral("开票日期"),
            QStringLiteral("购方纳税号"),   QStringLiteral("销方纳税号"),       QStringLiteral("价税合计"),
            QStringLiteral("金额合计"),     QStringLiteral("税额合计"),         QStringLiteral("校验码(后6位)"),
            QStringLiteral("购方名称"),     QStringLiteral("购方开户行及账号"), QStringLiteral("销方名称"),
            QStringLiteral("销方开户行及账号"), QStringLiteral("打印发票代码"), QStringLiteral("打印发票号码"),
            QStringLiteral("发票联次"),     QStringLiteral("发票类型")};
}

QStringList VATManager::goodsLineKeys()
{
    return {QStringLiteral("货物名称"), QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额")};
}

// Gives each key of resultKeys a text value, so readers need not test for missing ones. Absent
// fields become empty text, the two numeric ones "0"; a kind of 4 becomes "4". Fields with unknown
// keys are dropped.
QVariantMap VATManager::resultWithFields(const QVariantMap &fields, const QList<QVariantMap> &goodsLines)
{
    QVariantMap result;
    const QStringList numbers{QStringLiteral("发票联次"), QStringLiteral("发票类型")};
    for (const QString &key : resultKeys()) {
        if (numbers.contains(key))
            result.insert(key, QString::asprintf("%d", fields.value(key, 0).toInt()));
        else
            result.insert(key, fields.value(key, QString(QLatin1String(""))).toString());
    }
    // Without goods lines the list's key is absent, not an empty list.
    if (goodsLines.isEmpty())
        return result;
    QVariantList lines;
    for (const QVariantMap &read : goodsLines) {
        QVariantMap line;
        for (const QString &key : goodsLineKeys())
            line.insert(key, read.value(key, QString(QLatin1String(""))).toString());
        lines << line;
    }
    result.insert(QStringLiteral("商品明细"), lines);
    return result;
}

// Returns the picture turned or mirrored so that it stands upright; Up and unknown values leave it
// as it is. Quarter turns swap width and height.
QImage VATManager::fixOrientation(const QImage &photo, Orientation orientation)
{
    const QTransform quarterTurn = QTransform().rotate(90);
    switch (orientation) {
    case Down:
        return photo.transformed(QTransform().rotate(180));
    case Left:
        return photo.transformed(QTransform().rotate(270));
    case Right:
        return photo.transformed(quarterTurn);
    case UpMirrored:
        return photo.mirrored(true, false);
    case DownMirrored:
        return photo.mirrored(false, true);
    // The mirrored sideways forms are mirrored first, then turned.
    case LeftMirrored:
        // Mirroring top to bottom and then turning clockwise swaps the axes: the pixel at (x, y)
        // ends at (y, x). In the reverse order the picture would come out turned by half a turn.
        return photo.mirrored(false, true).transformed(quarterTurn);
    case RightMirrored:
        return photo.mirrored(true, false).transformed(quarterTurn);
    default:
        return photo;
    }
}

// Reads a picture and applies the orientation stored with it. A file that cannot be read yields a
// null image.
QImage VATManager::uprightPicture(const QString &file)
{
    QImageReader reader(file);
    // Keeps the reader from turning the picture itself; otherwise fixOrientation would turn it a
    // second time.
    reader.setAutoTransform(false);
    const QImageIOHandler::Transformations turn = reader.transformation();
    const QImage picture = reader.read();
    Orientation orientation = Up;
    // Each transformation maps to the orientation for which fixOrientation performs that same
    // operation. No transformation falls to the default and stays Up.
    switch (int(turn)) {
    case QImageIOHandler::TransformationMirror:
        orientation = UpMirrored;
        break;
    case QImageIOHandler::TransformationRotate180:
        orientation = Down;
        break;
    case QImageIOHandler::TransformationFlip:
        orientation = DownMirrored;
        break;
    case QImageIOHandler::TransformationFlipAndRotate90:
        orientation = LeftMirrored;
        break;
    case QImageIOHandler::TransformationRotate90:
        orientation = Right;
        break;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        orientation = RightMirrored;
        break;
    case QImageIOHandler::TransformationRotate270:
        orientation = Left;
        break;
    default:
        break;
    }
    return fixOrientation(picture, orientation);
}

// Splits the text at commas and fills in as many fields as fit. "01,04,0123456789,12345678,88.50"
// gives kind "4", the code, the number and the amount 88.50, and ends there; date and check code
// stay empty. Nothing is returned unless there are at least four fields, with a code of 10 or 12
// characters and a number of 8.
std::optional<QVariantMap> VATManager::resultForQRText(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Only a VAT invoice's code counts: a code and a number at their places.
    if (fields.size() < 4 || (fields.at(2).size() != 10 && fields.at(2).size() != 12) || fields.at(3).size() != 8)
        return std::nullopt;
    // The code's second place is the invoice's kind ("01" special, "04" ordinary, ...); it
    // names no copy of the form.
    QVariantMap result = resultWithFields({{QStringLiteral("发票类型"), fields.at(1).toInt()}}, {});
    // The reading rule of every reader of the code: positions in order, the first that does not
    // fit ends it; a date must read as yyyyMMdd and a check code needs 7 characters or more.
    result.insert(QStringLiteral("发票代码"), fields.at(2));
    // The text holds one code and one number, so the printed ones get the same values.
    result.insert(QStringLiteral("打印发票代码"), fields.at(2));
    result.insert(QStringLiteral("发票号码"), fields.at(3));
    result.insert(QStringLiteral("打印发票号码"), fields.at(3));
    if (fields.size() <= 4)
        return result;
    // The amount is taken over as text, without a check that it is a number.
    result.insert(QStringLiteral("金额合计"), fields.at(4));
    // A date that does not fit also ends the reading, so the check code after it is not taken even
    // if present.
    if (fields.size() <= 5 || fields.at(5).size() != 8 || !QDate::fromString(fields.at(5), QStringLiteral("yyyyMMdd")).isValid())
        return result;
    result.insert(QStringLiteral("开票日期"), fields.at(5));
    if (fields.size() <= 6)
        return result;
    const QString check = fields.at(6);
    // Keeps the last six characters: "12345678" gives "345678". With six or fewer the field is
    // left empty.
    result.insert(QStringLiteral("校验码(后6位)"), check.size() >= 7 ? check.right(6) : QString());
    return result;
}

// Opens the camera screen on the caller's navigation stack and returns it, or null when there is
// no controller or it has no navigation controller. Results arrive through the delegate, not
// through the returned pointer.
VATCameraController *VATManager::recognizeVATByVideoWithController(BaseViewController *controller, bool isUsePush)
{
    Q_UNUSED(isUsePush);
    BaseNavigationController *navigation = controller ? controller->navigationController() : nullptr;
    if (!navigation)
        return nullptr;
    auto *camera = new VATCameraController();
    // Connected before the push, so no result can be missed. The lambda holds the camera through a
    // QPointer, which becomes null once the camera is deleted and does not keep it alive.
    connect(camera, &VATCameraController::recognizeVATWithResult, this,
            [this, guard = QPointer<VATCameraController>(camera)](const QVariantMap &result, const QImage &srcImage,
                                                                  const QImage &vatImage, const QVariantList &positions,
                                                                  VATCornerEditViewController *editController, int code) {
                cameraControllerRecognizeVATWithResult(guard, result, srcImage, vatImage, positions, editController, code);
            });
    navigation->pushViewController(camera, true);
    return camera;
}
