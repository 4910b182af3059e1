#include "build16/automation16.h"

#include <gmock/gmock.h>

#include <string>

namespace vantro {
namespace {

std::wstring TypeName(ITypeInfo* type) {
    BSTR name = nullptr;
    type->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
}

class Automation16 : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }
};

TEST_F(Automation16, TypesAreFoundByGuidAndAClassGivesTheDispinterfaceItsClientsSee) {
    ITypeInfo* vt = OA_LOADTYPE_A("{A210A6F4-8A76-11CF-871F-0000E813C81C}");
    ASSERT_NE(vt, nullptr);
    EXPECT_EQ(TypeName(vt), L"CfgVT");
    OA_RELEASE(vt);
    for (const char* classId :
         {"D686594D-14EC-11cf-85D5-CA182533E812", "{D686594D-14EC-11cf-85D5-CA182533E812}"}) {
        ITypeInfo* type = OA_CREATETYPE(classId);
        ASSERT_NE(type, nullptr) << classId;
        EXPECT_EQ(TypeName(type), L"_DApplication");
        OA_RELEASE(type);
    }
    EXPECT_EQ(OA_LOADTYPE_A("{00000000-0000-0000-0000-000000000001}"), nullptr);
    EXPECT_EQ(OA_CREATETYPE("not a class id"), nullptr);
    EXPECT_EQ(OA_CREATETYPE(nullptr), nullptr);
}

TEST_F(Automation16, TheApplicationObjectAnswersByNameAndDiesWithItsLastReference) {
    IDispatch* application = CreateApplicationObject16();
    ASSERT_NE(application, nullptr);
    EXPECT_NE(OA_GetDispatchData(application), nullptr);
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Hosts")};
    ASSERT_EQ(application->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    VARIANT hosts;
    VariantInit(&hosts);
    DISPPARAMS none{};
    ASSERT_EQ(application->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &hosts, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(V_VT(&hosts), VT_DISPATCH);
    VariantClear(&hosts);
    EXPECT_EQ(application->Release(), 0u);
}

TEST_F(Automation16, StringsAreAllocatedFromPlainTexts) {
    BSTR text = OA_SYSALLOCSTRING("Hello, host");
    EXPECT_EQ(OA_AsciiFromStringW(text), "Hello, host");
    SysFreeString(text);
    EXPECT_EQ(OA_SYSALLOCSTRING(nullptr), nullptr);
}

}  // namespace
}  // namespace vantro
