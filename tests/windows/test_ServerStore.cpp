// An edition of the program that reaches no servers says so, and never shows a password.
#include "platform/ErrorText.h"
#include "platform/Failure.h"
#include "store/Connection.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestServerStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void an_address_is_known_as_one()
    {
        QVERIFY(Connection::isAddress(u"postgresql://ana@servidor/agenda"_s));
        QVERIFY(Connection::isAddress(u" POSTGRES://servidor/agenda"_s));
        QVERIFY(!Connection::isAddress(u"C:\\dados\\morvex.mdb"_s));
    }

    void opening_one_says_that_this_edition_reaches_none_data()
    {
        QTest::addColumn<bool>("only_to_read");
        QTest::newRow("to write") << false;
        QTest::newRow("to read alone") << true;
    }
    void opening_one_says_that_this_edition_reaches_none()
    {
        QFETCH(bool, only_to_read);
        Connection connection;
        connection.setDataSource(u"postgresql://ana:segredo@servidor/agenda"_s);
        try {
            only_to_read ? connection.OpenReadOnly() : connection.Open();
            QFAIL("it opened");
        } catch (const Failure &failure) {
            QVERIFY(failure.kind() == Failure::Kind::ServersNotReached);
            QVERIFY(errorText(failure, u"InglesUK"_s).words.startsWith(u"This edition"_s));
            QVERIFY(!errorText(failure, u"InglesUK"_s).details.contains(u"segredo"_s));
            QVERIFY(!failure.source().contains(u"segredo"_s));
        }
        QVERIFY(!connection.isOpen());
    }

    void what_is_shown_has_no_password_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("behind the name")
            << u"postgresql://ana:segredo@servidor/agenda"_s << u"postgresql://ana@servidor/agenda"_s;
        QTest::newRow("among the settings") << u" postgresql://ana@servidor/agenda?password=segredo"_s
                                            << u"postgresql://ana@servidor/agenda"_s;
        QTest::newRow("behind the end")
            << u"postgresql://ana@servidor/agenda#segredo"_s << u"postgresql://ana@servidor/agenda"_s;
        QTest::newRow("in what is no address")
            << u"postgresql://ana:segredo@[servidor/agenda"_s << u"postgresql://…"_s;
    }
    void what_is_shown_has_no_password()
    {
        QFETCH(QString, address);
        Connection connection;
        connection.setDataSource(address);
        QTEST(connection.file(), "shown");
    }
};

QTEST_GUILESS_MAIN(TestServerStore)
#include "test_ServerStore.moc"
