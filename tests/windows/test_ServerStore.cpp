// An edition of the program that reaches no servers says so, and never shows a password.
#include "platform/ErrorText.h"
#include "platform/Failure.h"
#include "store/Connection.h"

#include <QtTest>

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

    void opening_one_says_that_this_edition_reaches_none()
    {
        Connection connection;
        connection.setDataSource(u"postgresql://ana:segredo@servidor/agenda"_s);
        try {
            connection.Open();
            QFAIL("it opened");
        } catch (const Failure &failure) {
            QVERIFY(failure.kind() == Failure::Kind::ServersNotReached);
            QVERIFY(errorText(failure, u"InglesUK"_s).words.startsWith(u"This edition"_s));
            QVERIFY(!errorText(failure, u"InglesUK"_s).details.contains(u"segredo"_s));
            QVERIFY(!failure.source().contains(u"segredo"_s));
        }
        QVERIFY(!connection.isOpen());
    }

    void what_is_shown_has_no_password()
    {
        Connection connection;
        connection.setDataSource(u"postgresql://ana:segredo@servidor/agenda?password=segredo"_s);
        QCOMPARE(connection.file(), u"postgresql://ana@servidor/agenda"_s);
    }
};

QTEST_GUILESS_MAIN(TestServerStore)
#include "test_ServerStore.moc"
