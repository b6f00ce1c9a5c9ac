/*
 * Drives the page protocol handler directly through its COM interfaces, with no browser or urlmon
 * between. Each case runs against a small archive image set up by the fixture, gets handler
 * objects from a class factory, starts a request on a URL and reads the page back in blocks, while
 * a recording sink notes the data reports, results and references it receives. The archive image
 * and ProtocolMode are global, so the fixture sets them before a case and resets them after it.
 * Teardown also checks that no handler object and no sink reference outlives the case, so a leak
 * fails whichever case caused it.
 */
#include "tests/platform/win32/protocol/ProtocolFixture.h"

#include <gtest/gtest.h>

namespace {

using win32::PageProtocolHandler;
using win32::PageProtocolHandlerFactory;

struct ReadStep {
    HRESULT result;
    ULONG count;
    // Lets EXPECT_EQ compare whole vectors of steps, so a test fixes the exact sequence of results
    // and counts and not just the joined content.
    bool operator==(const ReadStep&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages.
// Results other than the two expected from Read, S_OK included, print as "?".
void PrintTo(const ReadStep& step, std::ostream* out) {
    *out << "{"
         << (step.result == S_FALSE     ? "S_FALSE"
             : step.result == E_PENDING ? "E_PENDING"
                                        : "?")
         << ", " << step.count << "}";
}

class PageProtocolHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetArchiveImage(SampleImage());
        ProtocolMode = 1;
        factory_ = new PageProtocolHandlerFactory();
        // A baseline, since the handler's object count is shared by the whole process;
        // LiveObjects() subtracts it.
        liveBefore_ = PageProtocolHandler::LiveObjects();
    }
    void TearDown() override {
        // Must come before the two checks below, because a handler still held here counts as live
        // and may still hold the sink. The pointer is null when a case never stored a handler or
        // has released it itself.
        if (protocol_)
            protocol_->Release();
        factory_->Release();
        EXPECT_EQ(LiveObjects(), 0);
        EXPECT_EQ(sink_.references, 0);
        ProtocolMode = 0;
        ClearArchiveImage();
    }

    // The caller owns the one reference returned. EXPECT_EQ is used because GoogleTest's ASSERT
    // macros need a function returning void.
    IInternetProtocol* NewProtocol() {
        IInternetProtocol* protocol = nullptr;
        EXPECT_EQ(factory_->CreateInstance(nullptr, IID_IInternetProtocol,
                                           reinterpret_cast<void**>(&protocol)),
                  S_OK);
        return protocol;
    }

    // Overwrites protocol_ without releasing the old one, so a case that starts several requests
    // has to release and clear it between calls.
    HRESULT Start(const wchar_t* url) {
        protocol_ = NewProtocol();
        return protocol_->Start(url, &sink_, nullptr, 0, 0);
    }

    // Reads with the given buffer size until S_FALSE, then once more.
    std::vector<ReadStep> ReadAll(ULONG cb, std::string* content = nullptr) {
        std::vector<ReadStep> steps;
        std::string buffer(cb, '\0');
        // The bound ends the loop if Read never answers S_FALSE; the step list then differs from
        // the expected one and the test fails instead of hanging.
        for (int i = 0; i < 100; ++i) {
            // A value no read here can produce, so a Read that leaves the count unset shows up in
            // the recorded steps.
            ULONG count = 12345;
            const HRESULT result = protocol_->Read(buffer.data(), cb, &count);
            steps.push_back({result, count});
            if (content)
                content->append(buffer.data(), count);
            if (result == S_FALSE) {
                // Reading past the end must stay harmless: the expected lists close with a second
                // S_FALSE and a count of 0. These bytes are not added to content.
                const HRESULT again = protocol_->Read(buffer.data(), cb, &count);
                steps.push_back({again, count});
                break;
            }
        }
        return steps;
    }

    // Handler objects of this case: an earlier case in the same process may
    // have left some with Wine's urlmon.
    long LiveObjects() const { return PageProtocolHandler::LiveObjects() - liveBefore_; }

    PageProtocolHandlerFactory* factory_ = nullptr;
    long liveBefore_ = 0;
    IInternetProtocol* protocol_ = nullptr;
    RecordingSink sink_;
};

TEST_F(PageProtocolHandlerTest, HandsOutALargePageOverSeveralReads) {
    ASSERT_EQ(Start(L"http://kelvra-pages-invalid/PAGE.HTM"), S_OK);
    ASSERT_EQ(sink_.data.size(), 1u);
    EXPECT_EQ(sink_.data[0].flags, 13u);
    EXPECT_EQ(sink_.data[0].progress, 10000u);
    EXPECT_EQ(sink_.data[0].progressMax, 10000u);
    EXPECT_EQ(sink_.results, std::vector<HRESULT>{S_OK});

    std::string content;
    // 10000 bytes in blocks of 4096 give 4096 + 4096 + 1808. The short block already carries
    // S_FALSE, so the end comes together with the last data and not in a separate empty read.
    const std::vector<ReadStep> expected = {
        {E_PENDING, 4096}, {E_PENDING, 4096}, {S_FALSE, 1808}, {S_FALSE, 0}};
    EXPECT_EQ(ReadAll(4096, &content), expected);
    EXPECT_EQ(content, PatternPage(10000));
}

TEST_F(PageProtocolHandlerTest, ThePageIsCompleteWhenTheSinkIsTold) {
    protocol_ = NewProtocol();
    // The sink needs the handler before Start runs, so this case cannot use the Start helper.
    // ReportData then reads in a loop while Read answers E_PENDING, all inside Start, which works
    // only if the content is in place before the sink is told.
    sink_.readInsideReportData = protocol_;
    ASSERT_EQ(protocol_->Start(L"http://kelvra-pages-invalid/PAGE.HTM", &sink_, nullptr, 0, 0),
              S_OK);
    EXPECT_EQ(sink_.readInside, PatternPage(10000));
}

TEST_F(PageProtocolHandlerTest, TheSinkMayEndTheRequestWhileBeingToldOfTheData) {
    protocol_ = NewProtocol();
    sink_.terminateInsideReportData = protocol_;
    ASSERT_EQ(protocol_->Start(L"http://kelvra-pages-invalid/A.HTM", &sink_, nullptr, 0, 0), S_OK);
    EXPECT_EQ(sink_.data.size(), 1u);
    // The result still arrives, exactly once, although Terminate ran inside ReportData. Start
    // therefore has to keep the sink usable until it has finished reporting.
    EXPECT_EQ(sink_.results, std::vector<HRESULT>{S_OK});
    EXPECT_EQ(sink_.references, 0); // Terminate let go of it, and so did Start
}

struct AddressCase {
    const wchar_t* url;
    HRESULT start;
    const char* content; // what Read hands out after an accepted Start
    bool reportsToSink;
};

// Narrows each character for the test output, which is enough because the URLs in the table are
// plain ASCII.
void PrintTo(const AddressCase& c, std::ostream* out) {
    for (const wchar_t* p = c.url; *p; ++p)
        *out << static_cast<char>(*p);
}

class PageProtocolHandlerAddressTest : public PageProtocolHandlerTest,
                                       public ::testing::WithParamInterface<AddressCase> {};

TEST_P(PageProtocolHandlerAddressTest, ServesOrDeclines) {
    const AddressCase& c = GetParam();
    ASSERT_EQ(Start(c.url), c.start);
    EXPECT_EQ(sink_.data.size(), c.reportsToSink ? 1u : 0u);
    // A declined request has no data report, so the checks below, which look at data[0], must not
    // run for it.
    if (c.start != S_OK) {
        EXPECT_TRUE(sink_.results.empty());
        EXPECT_EQ(sink_.references, 0); // a declined request keeps nothing
        return;
    }
    std::string content;
    ReadAll(4096, &content);
    EXPECT_EQ(content, c.content);
    EXPECT_EQ(sink_.data[0].progress, std::string(c.content).size());
}

// Names match without regard to ASCII case, and the full name with its query is tried first:
// P.HTM?q=1 finds the entry "P.HTM?Q=1", while P.HTM?q=2 falls back to P.HTM, which is no entry,
// and yields an empty page. A missing entry is still accepted with S_OK; declining is for
// addresses outside the page base, including the bare host without a slash. A%2EHTM decodes to
// A.HTM and is found, but A%2FHTM becomes A/HTM and is not.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageProtocolHandlerAddressTest,
    ::testing::Values(
        AddressCase{L"HTTP://kelvra-pages-invalid/A.HTM", S_OK, "<p>a</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/a.htm", S_OK, "<p>a</p>", true},
        AddressCase{L"http://kelvra-pages-invalid", INET_E_USE_DEFAULT_PROTOCOLHANDLER, "", false},
        AddressCase{L"http://example.com/A.HTM", INET_E_USE_DEFAULT_PROTOCOLHANDLER, "", false},
        AddressCase{L"about:blank", INET_E_USE_DEFAULT_PROTOCOLHANDLER, "", false},
        AddressCase{L"http://kelvra-pages-invalid/MY%20PAGE.HTM", S_OK, "<p>spaced</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/P.HTM?q=1", S_OK, "<p>query</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/P.HTM", S_OK, "", true},
        // A name that is no entry: without its query part, then decoded.
        AddressCase{L"http://kelvra-pages-invalid/_static/theme.css?2022.1", S_OK, "p{}", true},
        AddressCase{L"http://kelvra-pages-invalid/a.htm?q=word&x=1", S_OK, "<p>a</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/P.HTM?q=2", S_OK, "", true},
        AddressCase{L"http://kelvra-pages-invalid/caf%C3%A9.htm", S_OK, "<p>cafe</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/F%281%29.HTM", S_OK, "<p>f1</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/A%2EHTM", S_OK, "<p>a</p>", true},
        AddressCase{L"http://kelvra-pages-invalid/A%2FHTM", S_OK, "", true}));

TEST_F(PageProtocolHandlerTest, AMissingOrEmptyEntryEndsAtTheFirstRead) {
    for (const wchar_t* url :
         {L"http://kelvra-pages-invalid/EMPTY.HTM", L"http://kelvra-pages-invalid/NONE.HTM"}) {
        // The sink is shared by both rounds, so the first round's report has to go for the size
        // check to hold.
        sink_.data.clear();
        ASSERT_EQ(Start(url), S_OK);
        ASSERT_EQ(sink_.data.size(), 1u);
        EXPECT_EQ(sink_.data[0].progress, 0u);
        EXPECT_EQ(sink_.data[0].progressMax, 0u);
        EXPECT_EQ(ReadAll(4096), (std::vector<ReadStep>{{S_FALSE, 0}, {S_FALSE, 0}}));
        protocol_->Terminate(0);
        protocol_->Release();
        // Keeps teardown from releasing the last handler a second time.
        protocol_ = nullptr;
    }
}

TEST_F(PageProtocolHandlerTest, OutsideProtocolModeEveryPageIsEmpty) {
    // Overrides the fixture's setting before Start. The request is still accepted and reported,
    // but with a length of zero.
    ProtocolMode = 0;
    ASSERT_EQ(Start(L"http://kelvra-pages-invalid/PAGE.HTM"), S_OK);
    ASSERT_EQ(sink_.data.size(), 1u);
    EXPECT_EQ(sink_.data[0].progress, 0u);
    EXPECT_EQ(ReadAll(4096), (std::vector<ReadStep>{{S_FALSE, 0}, {S_FALSE, 0}}));
}

TEST_F(PageProtocolHandlerTest, AnEntryThatDoesNotInflateFailsTheRequest) {
    // Start itself succeeds; the failure reaches the caller through ReportResult, with a text and
    // without any data report.
    ASSERT_EQ(Start(L"http://kelvra-pages-invalid/BAD.HTM"), S_OK);
    EXPECT_TRUE(sink_.data.empty());
    EXPECT_EQ(sink_.results, std::vector<HRESULT>{INET_E_DOWNLOAD_FAILURE});
    EXPECT_FALSE(sink_.resultText.empty());
    EXPECT_EQ(ReadAll(4096), (std::vector<ReadStep>{{S_FALSE, 0}, {S_FALSE, 0}}));
}

TEST_F(PageProtocolHandlerTest, HoldsTheSinkFromStartUntilTerminate) {
    ASSERT_EQ(Start(L"http://kelvra-pages-invalid/A.HTM"), S_OK);
    EXPECT_EQ(sink_.references, 1);
    EXPECT_EQ(protocol_->Terminate(0), S_OK);
    EXPECT_EQ(sink_.references, 0);
    // A second Terminate must not release the sink again, which would take the count to -1.
    EXPECT_EQ(protocol_->Terminate(0), S_OK);
    EXPECT_EQ(sink_.references, 0);
}

TEST_F(PageProtocolHandlerTest, TheLastReleaseFreesWhatTerminateDidNot) {
    ASSERT_EQ(Start(L"http://kelvra-pages-invalid/PAGE.HTM"), S_OK);
    EXPECT_EQ(LiveObjects(), 1);
    protocol_->AddRef();
    EXPECT_EQ(protocol_->Release(), 1u);
    EXPECT_EQ(protocol_->Release(), 0u);
    // The object is gone after the count reached 0, so teardown must not touch it.
    protocol_ = nullptr;
    EXPECT_EQ(LiveObjects(), 0);
    EXPECT_EQ(sink_.references, 0);
}

TEST_F(PageProtocolHandlerTest, AnswersOnlyItsThreeInterfaces) {
    protocol_ = NewProtocol();
    struct Query {
        const IID* iid;
        HRESULT answer;
        HRESULT supportsErrorInfo;
    };
    // IInternetProtocolRoot is refused although IInternetProtocol derives from it: the handler
    // answers to the exact identifiers it lists, not to base interfaces.
    const Query queries[] = {
        {&IID_IUnknown, S_OK, S_OK},
        {&IID_IInternetProtocol, S_OK, S_OK},
        {&IID_ISupportErrorInfo, S_OK, S_OK},
        {&IID_IInternetProtocolRoot, E_NOINTERFACE, S_FALSE},
        {&IID_IInternetProtocolEx, E_NOINTERFACE, S_FALSE},
        {&IID_IClassFactory, E_NOINTERFACE, S_FALSE},
    };
    ISupportErrorInfo* errorInfo = nullptr;
    ASSERT_EQ(
        protocol_->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errorInfo)),
        S_OK);
    for (const Query& q : queries) {
        // A non-null start value shows that a refused query really sets the pointer to null, as
        // COM requires.
        IUnknown* answer = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(protocol_->QueryInterface(*q.iid, reinterpret_cast<void**>(&answer)), q.answer);
        if (answer && q.answer == S_OK)
            answer->Release();
        else
            EXPECT_EQ(answer, nullptr);
        EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(*q.iid), q.supportsErrorInfo);
    }
    errorInfo->Release();
}

TEST_F(PageProtocolHandlerTest, SupportsNeitherAbortNorSuspendNorSeek) {
    protocol_ = NewProtocol();
    EXPECT_EQ(protocol_->Abort(E_ABORT, 0), E_NOTIMPL);
    EXPECT_EQ(protocol_->Suspend(), E_NOTIMPL);
    EXPECT_EQ(protocol_->Resume(), E_NOTIMPL);
    EXPECT_EQ(protocol_->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), E_NOTIMPL);
    EXPECT_EQ(protocol_->Continue(nullptr), S_OK);
    EXPECT_EQ(protocol_->LockRequest(0), S_OK);
    EXPECT_EQ(protocol_->UnlockRequest(), S_OK);
}

TEST_F(PageProtocolHandlerTest, MakesANewObjectForEveryRequest) {
    IInternetProtocol* first = NewProtocol();
    IInternetProtocol* second = NewProtocol();
    // Both objects are still held here, so differing addresses prove two objects; a freed one's
    // address could be reused.
    EXPECT_NE(first, second);
    EXPECT_EQ(LiveObjects(), 2);
    first->Release();
    second->Release();
}

// An outer object that counts the references its inner object forwards to it.
class CountingOuter final : public IUnknown {
  public:
    // Starts at 1 for the test's own hold. The object lives on the stack, so Release only counts
    // and never deletes.
    long references = 1;
    int queries = 0;
    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        ++queries;
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--references); }
};

TEST_F(PageProtocolHandlerTest, IsAggregatedOnlyThroughIUnknown) {
    CountingOuter outer;
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory_->CreateInstance(&outer, IID_IInternetProtocol, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(LiveObjects(), 0);

    // With an outer object, the factory hands out the inner object's own IUnknown, whose count is
    // separate from the outer one. Interfaces obtained through it forward AddRef, Release and
    // QueryInterface to the outer object.
    IUnknown* inner = nullptr;
    ASSERT_EQ(factory_->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)),
              S_OK);
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(inner->QueryInterface(IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    EXPECT_EQ(outer.references, 2); // the interface's AddRef went to the outer object
    void* other = nullptr;
    // Refused although the handler implements this interface, because the call goes to the outer
    // object, which answers E_NOINTERFACE to everything.
    EXPECT_EQ(protocol->QueryInterface(IID_IInternetProtocol, &other), E_NOINTERFACE);
    EXPECT_EQ(outer.queries, 1);
    protocol->Release();
    EXPECT_EQ(outer.references, 1);
    // This reference alone keeps the handler alive, so it goes last, after the protocol pointer
    // has been released.
    EXPECT_EQ(inner->Release(), 0u);
    EXPECT_EQ(LiveObjects(), 0);
}

} // namespace
