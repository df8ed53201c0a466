// Addresses as people type them, and the names of things on a server as servers spell them.
#include "carddav/Href.h"
#include "carddav/RemoteAccount.h"
#include "testlib/Teste.h"

using namespace Qt::StringLiterals;

class TestHref : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addresses_are_read_as_people_type_them_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty for none
        const auto row = [](const char *text, const char *expected) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("dav.example.org", "https://dav.example.org/");
        row(" dav.example.org/dav/ana \n", "https://dav.example.org/dav/ana");
        row("https://dav.example.org:8443/dav/", "https://dav.example.org:8443/dav/");
        row("HTTP://dav.example.org/dav/", "http://dav.example.org/dav/");
        row("dav.example.org:8443", "https://dav.example.org:8443/");
        row("localhost:5232", "http://localhost:5232/");
        row("127.0.0.1:5232/ana", "http://127.0.0.1:5232/ana");
        row("[::1]:5232", "http://[::1]:5232/");
        row("https://localhost/", "https://localhost/");
        row("https://ana:segredo@dav.example.org/x", "https://dav.example.org/x");
        row("ana@example.org", "https://example.org/");
        row("https://dav.example.org/a b/", "");
        row("https://dav.example.org/Ana%20Maria/@/", "https://dav.example.org/Ana%20Maria/%40/");
        row("https://dav.example.org/x?y=1#z", "https://dav.example.org/x");
        row("ftp://dav.example.org/", "");
        row("file:///etc/passwd", "");
        row("", "");
        row("https://", "");
        row("http://:80/", "");
        row("dav.example.org:0", "");
        row("dav.example.org:99999", "");
        row("dav example", "");
    }
    void addresses_are_read_as_people_type_them()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto url = remoteAddress(text);
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), expected);
    }

    void only_what_leaves_this_machine_in_the_clear_is_exposed()
    {
        QVERIFY(isExposed(QUrl(u"http://dav.example.org/"_s)));
        QVERIFY(isExposed(QUrl(u"http://192.168.1.2:5232/"_s)));
        QVERIFY(!isExposed(QUrl(u"https://dav.example.org/"_s)));
        QVERIFY(!isExposed(QUrl(u"http://localhost:5232/"_s)));
        QVERIFY(!isExposed(QUrl(u"http://127.0.0.1/"_s)));
        QVERIFY(!isExposed(QUrl(u"http://[::1]/"_s)));
        QVERIFY(isExposed(QUrl(u"http://localhost.example.org/"_s)));
    }

    void one_name_in_many_spellings_is_one_name_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *href, const char *expected) {
            QTest::newRow(href) << QString::fromUtf8(href) << QString::fromUtf8(expected);
        };
        row("/dav/ana/a@b.vcf", "/dav/ana/a%40b.vcf");
        row("/dav/ana/a%40b.vcf", "/dav/ana/a%40b.vcf");
        row("/dav/ana/%61.vcf", "/dav/ana/a.vcf");
        row("/dav/ana/%c3%a9.vcf", "/dav/ana/%C3%A9.vcf");
        row("/dav/ana/é.vcf", "/dav/ana/%C3%A9.vcf");
        row("/dav/ana/a b.vcf", "/dav/ana/a%20b.vcf");
        row("/dav/ana/a+b.vcf", "/dav/ana/a%2Bb.vcf");
        row("/dav/ana/a%2Fb.vcf", "/dav/ana/a%2Fb.vcf");
        row("/dav/ana/100%.vcf", "/dav/ana/100%25.vcf");
        row("/dav/ana/100%25.vcf", "/dav/ana/100%25.vcf");
        row("https://dav.example.org/dav/x.vcf", "/dav/x.vcf");
        row("http://inside.invalid:8080/dav/x.vcf", "/dav/x.vcf");
        row("https://dav.example.org", "/");
        row("//dav.example.org/dav/x.vcf", "/dav/x.vcf");
        row("//dav.example.org", "/");
        row("https:///dav/x.vcf", "/dav/x.vcf"); // of no host at all
        row("///dav/x.vcf", "/dav/x.vcf");
        row("x://dav.example.org/dav/x.vcf", "/dav/x.vcf");
        row("://dav/x.vcf", "/dav/book/%3A//dav/x.vcf"); // of no scheme, so it is a name
        row("x.vcf", "/dav/book/x.vcf");
        row("../x.vcf", "/dav/x.vcf");
        row("/dav/./book/../x.vcf", "/dav/x.vcf");
        row("/../../x.vcf", "/x.vcf");
        row("/dav/book/..", "/dav/");
        row("/dav/book/", "/dav/book/");
        row(" /dav/x.vcf\n", "/dav/x.vcf");
        row("/dav/x.vcf?export", "/dav/x.vcf");
        row("/dav/%3f%23.vcf", "/dav/%3F%23.vcf");
        row("/dav/a~b_c-d.vcf", "/dav/a~b_c-d.vcf");
        row("/dav/%0F.vcf", "/dav/%0F.vcf");
        row("/dav/%9a.vcf", "/dav/%9A.vcf");
        row("/dav/%f0.vcf", "/dav/%F0.vcf");
        row("/dav/%A9.vcf", "/dav/%A9.vcf");
        for (const char *stray : {".", ":", "@", "G", "`", "g"}) { // beside what counts in sixteens
            const QByteArray coded = QByteArray(stray).toPercentEncoding();
            QTest::addRow("stray, then %s", stray) << u"/dav/%"_s + QString::fromLatin1(stray) + u"1.vcf"_s
                                                   << u"/dav/%25"_s + QString::fromLatin1(coded) + u"1.vcf"_s;
            QTest::addRow("stray, then 1%s", stray)
                << u"/dav/%1"_s + QString::fromLatin1(stray) + u".vcf"_s
                << u"/dav/%251"_s + QString::fromLatin1(coded) + u".vcf"_s;
        }
        row("/dav/x%", "/dav/x%25");
        row("/dav/x%4", "/dav/x%254");
        row("/dav/x%41", "/dav/xA");
        row("/dav/book/.", "/dav/book/");
        row("/dav/x.vcf#top", "/dav/x.vcf");
        row("?export", "/dav/book/");
        row("", "/dav/book/");
    }
    void one_name_in_many_spellings_is_one_name()
    {
        QFETCH(QString, href);
        QFETCH(QString, expected);
        const QUrl base(u"https://dav.example.org/dav/book/"_s);
        const QString found = normalHref(base, href);
        QCOMPARE(found, expected);
        QCOMPARE(normalHref(base, found), expected);
        QCOMPARE(addressAt(base, found).toEncoded(), ("https://dav.example.org" + expected).toUtf8());
    }

    void what_is_asked_of_the_base_is_not_asked_of_what_it_names()
    {
        const QUrl base(u"https://dav.example.org/dav/book/?export=1#top"_s);
        QCOMPARE(addressAt(base, u"/dav/x.vcf"_s), QUrl(u"https://dav.example.org/dav/x.vcf"_s));
        QCOMPARE(addressNamed(base, u"x.vcf"_s), QUrl(u"https://dav.example.org/dav/book/x.vcf"_s));
    }

    // A larger one is refused before it fills the memory.
    void a_card_has_thirty_two_megabytes_and_a_listing_eight_times_as_many()
    {
        QCOMPARE(RemoteLimits().card, 33'554'432);
        QCOMPARE(RemoteLimits().listing, 268'435'456);
    }

    void a_home_may_be_elsewhere_but_the_same_server_stays_encrypted_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("expected");
        QTest::newRow("path") << u"/a/"_s << u"https://dav.example.org:8443/a/"_s;
        QTest::newRow("same, as seen behind a proxy")
            << u"http://dav.example.org/a/"_s << u"https://dav.example.org:8443/a/"_s;
        QTest::newRow("another") << u"https://p7.example.org:443/a/"_s << u"https://p7.example.org:443/a/"_s;
    }
    void a_home_may_be_elsewhere_but_the_same_server_stays_encrypted()
    {
        QFETCH(QString, href);
        QFETCH(QString, expected);
        const QUrl base(u"https://dav.example.org:8443/x/y"_s);
        QCOMPARE(addressNamed(base, href).toString(QUrl::FullyEncoded), expected);
    }

    void a_password_is_for_one_server_data()
    {
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        const auto row = [](const char *known, const char *other, bool same) {
            QTest::addRow("%s %s", known, other)
                << QString::fromLatin1(known) << QString::fromLatin1(other) << same;
        };
        row("https://a.org/x", "https://a.org/y", true);
        row("https://a.org/x", "https://A.org:443/y", true);
        row("http://a.org:5000/", "https://a.org:5001/", true);
        row("https://a.org/", "http://a.org/", false);
        row("https://a.org/", "https://a.org:8443/", false);
        row("http://a.org/", "http://a.org:8080/", false);
        row("http://a.org/", "http://a.org:80/", true);
        row("https://a.org/", "https://a.org:80/", false);
        row("http://a.org:5000/", "http://a.org:5000/y", true);
        row("http://a.org/", "https://b.org/", false);
        row("https://a.org/", "https://b.a.org/", false);
        row("http://localhost:1/", "http://127.0.0.1:1/", false);
    }
    void a_password_is_for_one_server()
    {
        QFETCH(QString, known);
        QFETCH(QString, other);
        QFETCH(bool, same);
        QCOMPARE(isSameServer(QUrl(known), QUrl(other)), same);
    }

    void marks_are_compared_and_sent_back_as_strong_ones_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("strong") << QByteArray("\"a\"") << QByteArray("\"a\"");
        QTest::newRow("weak") << QByteArray(" W/\"a\"") << QByteArray("\"a\"");
        QTest::newRow("without quotes") << QByteArray("a\n") << QByteArray("\"a\"");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("empty quotes") << QByteArray("\"\"") << QByteArray();
        QTest::newRow("weak, small letter") << QByteArray("w/ \"a\"") << QByteArray("\"a\"");
        QTest::newRow("weak and empty") << QByteArray("W/\"\"") << QByteArray();
        QTest::newRow("weak without quotes") << QByteArray("W/a") << QByteArray("\"a\"");
        QTest::newRow("a word with a W") << QByteArray("Wa") << QByteArray("\"Wa\"");
    }
    void marks_are_compared_and_sent_back_as_strong_ones()
    {
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, expected);
        QCOMPARE(normalEtag(etag), expected);
    }
};

MORVEX_TESTE(TestHref)
#include "test_Href.moc"
