#include "Hanzi2Pinyin.h"
#include "HanziFirstLetter.h"
#include "TestReset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts on the bundled table, whatever the one before it used.
const tvx::test::ResetHookRegistration pinyinTableReset([] { Hanzi2Pinyin::useBundledTable(); });

struct PinyinCase
{
    const char *text;
    const char *separated; // convert: with a space
    const char *joined;    // convert:separater: with ""
    const char *abbreviation;
};

} // namespace

TEST(Hanzi2PinyinTest, ConvertsNamesMixedTextAndSpaces)
{
    const PinyinCase cases[] = {
        {"北京", "bei jing", "beijing", "bj"},
        {"北京ABC", "bei jing ABC", "beijingABC", "bjABC"},
        {"A北京", "A bei jing", "Abeijing", "Abj"},
        {"ABC", "ABC", "ABC", "ABC"},
        {"", "", "", ""},
        {"北 京", "bei jing", "bei jing", "b j"},
        {"北京A", "bei jing A", "beijingA", "bjA"},
        // Place names read as places, not character by character.
        {"长沙", "chang sha", "changsha", "cs"},
        {"厦门", "xia men", "xiamen", "xm"},
        {"重庆", "chong qing", "chongqing", "cq"},
        {"长沙县", "chang sha xian", "changshaxian", "csx"},
        {"上海", "shang hai", "shanghai", "sh"},
        // ü is written v.
        {"绿", "lv", "lv", "l"},
        // Characters outside U+4E00..U+9FFF pass one code point at a time.
        {"かな1", "かな1", "かな1", "かな1"},
        {"\U00020000北", "\U00020000 bei", "\U00020000bei", "\U00020000b"},
    };
    for (const PinyinCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Hanzi2Pinyin::convert(text), QString::fromUtf8(c.separated));
        EXPECT_EQ(Hanzi2Pinyin::convert(text, QString()), QString::fromUtf8(c.joined));
        EXPECT_EQ(Hanzi2Pinyin::convertToAbbreviation(text), QString::fromUtf8(c.abbreviation));
    }
    // The character alone keeps its table reading; only the place name reads otherwise.
    EXPECT_EQ(Hanzi2Pinyin::convert(QStringLiteral("长大")), QStringLiteral("zhang da"));
}

TEST(Hanzi2PinyinTest, ChineseCharactersAndFirstLetters)
{
    EXPECT_TRUE(Hanzi2Pinyin::hasChineseCharacter(QStringLiteral("abc北")));
    EXPECT_FALSE(Hanzi2Pinyin::hasChineseCharacter(QStringLiteral("abc かな")));
    EXPECT_EQ(Hanzi2Pinyin::hanziPinyin(U'京'), QStringLiteral("jing"));
    EXPECT_TRUE(Hanzi2Pinyin::hanziPinyin(U'a').isNull());
    EXPECT_EQ(Hanzi2Pinyin::syllableCount(), 411);
    EXPECT_STREQ(Hanzi2Pinyin::syllableAt(0), "a");
    EXPECT_STREQ(Hanzi2Pinyin::syllableAt(410), "zuo");

    EXPECT_EQ(hanziFirstLetter(u'北'), 'b');
    EXPECT_EQ(hanziFirstLetter(u'一'), 'y');
    EXPECT_EQ(hanziFirstLetter(u'\u9FA5'), 'y');
    EXPECT_EQ(hanziFirstLetter(u'\u9FA6'), '#');
    EXPECT_EQ(hanziFirstLetter(u'A'), '#');

    // 谁 has a reading too (its "shei" is no syllable of the table): a contact named 谁… files
    // under S, not "#".
    EXPECT_EQ(Hanzi2Pinyin::hanziPinyin(U'谁'), QStringLiteral("shui"));
    EXPECT_EQ(hanziFirstLetter(u'谁'), 's');
}

TEST(Hanzi2PinyinTest, TheTableCoversCommonCharactersWithKnownSyllables)
{
    // Every common character (GB2312 level 1 sits in this range) has a reading, and every
    // entry is a syllable position or "none".
    QFile table(QStringLiteral(":/places/pinyin.dat"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray data = table.readAll();
    ASSERT_EQ(data.size(), 41984);
    int withReading = 0;
    for (int i = 0; i < 20992; ++i) {
        const int entry = quint8(data[2 * i]) | (quint8(data[2 * i + 1]) << 8);
        ASSERT_TRUE(entry < 411 || entry == 0xFFFF) << i;
        withReading += entry < 411;
    }
    EXPECT_GT(withReading, 20800);
    for (const QChar c : QStringLiteral("的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严")) {
        EXPECT_FALSE(Hanzi2Pinyin::hanziPinyin(c.unicode()).isNull()) << QString(c).toStdString();
    }
}

TEST(Hanzi2PinyinTest, WithoutATableEveryTextIsItself)
{
    EXPECT_FALSE(Hanzi2Pinyin::useTableFile(QString()));
    EXPECT_EQ(Hanzi2Pinyin::convert(QStringLiteral("北京")), QStringLiteral("北京"));
    EXPECT_EQ(Hanzi2Pinyin::convertToAbbreviation(QStringLiteral("北京")), QStringLiteral("北京"));
    EXPECT_TRUE(Hanzi2Pinyin::hasChineseCharacter(QStringLiteral("北京")));

    // A short table serves the characters it covers and never reads past its end.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.dat"));
    QFile source(QStringLiteral(":/places/pinyin.dat"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile shortTable(path);
    ASSERT_TRUE(shortTable.open(QIODevice::WriteOnly));
    shortTable.write(source.read(2 * (0x4EAC - 0x4E00) + 1)); // up to half of 京's entry
    shortTable.close();
    ASSERT_TRUE(Hanzi2Pinyin::useTableFile(path));
    EXPECT_EQ(Hanzi2Pinyin::convert(QStringLiteral("一京")), QStringLiteral("yi 京"));
}

TEST(Hanzi2PinyinTest, EveryPlaceNameReadsAsItsListedReading)
{
    // The readings generated from the place names whose characters read otherwise in the name
    // (tools/citygen); each must win over the per-character table, also inside a longer text.
    QFile list(QStringLiteral(":/places/place-readings.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    int checked = 0;
    for (const QString &line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        ASSERT_GT(space, 0) << line.toStdString();
        const QString name = line.left(space);
        const QString reading = line.mid(space + 1);
        EXPECT_EQ(Hanzi2Pinyin::convert(name), reading) << name.toStdString();
        EXPECT_EQ(Hanzi2Pinyin::convert(QStringLiteral("去") + name), QStringLiteral("qu ") + reading) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// Place names read as they are spoken: the readings mend the table where it is wrong for a
// name, and never make a name wrong that the table reads right.
TEST(Hanzi2PinyinTest, PlaceNamesReadAsTheyAreSpoken)
{
    struct Place {
        const char *name;
        const char *joined;
        const char *abbreviation;
    };
    const Place places[] = {
        // The table reads a character of these otherwise.
        {"长沙", "changsha", "cs"},
        {"重庆", "chongqing", "cq"},
        {"厦门", "xiamen", "xm"},
        {"喀什", "kashi", "ks"},
        {"喀什地区", "kashidiqu", "ksdq"},
        {"都柏林", "dubolin", "dbl"},
        {"昌都", "changdu", "cd"},
        {"都匀", "duyun", "dy"},
        {"乐清", "yueqing", "yq"},
        {"闵行区", "minhangqu", "mhq"},
        {"费县", "bixian", "bx"},
        {"珲春", "hunchun", "hc"},
        {"蚌山区", "bengshanqu", "bsq"},
        // The reading of a shorter name (柏林) must not reach into a longer one.
        {"万柏林区", "wanbailinqu", "wblq"},
        // The table alone reads these right.
        {"大城县", "dachengxian", "dcx"},
        {"民乐县", "minlexian", "mlx"},
        {"大埔县", "dabuxian", "dbx"},
        {"歙县", "shexian", "sx"},
        {"牟定县", "moudingxian", "mdx"},
        {"调兵山", "diaobingshan", "dbs"},
        {"长子县", "zhangzixian", "zzx"},
    };
    for (const Place &place : places) {
        const QString name = QString::fromUtf8(place.name);
        SCOPED_TRACE(place.name);
        EXPECT_EQ(Hanzi2Pinyin::convert(name, QString()), QString::fromLatin1(place.joined));
        EXPECT_EQ(Hanzi2Pinyin::convertToAbbreviation(name), QString::fromLatin1(place.abbreviation));
    }
}
