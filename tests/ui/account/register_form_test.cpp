/*
 * Checks the registration form in two parts. Tables feed names and addresses straight to its
 * static rules, and a fixture then runs the form against the local backend, following the register
 * button, the loader and the email error. There is no modal controller here, so the tests open the
 * form themselves through InitFields, mostly after a login that ended in a registration request.
 */
#include "tests/sdk/account/account_fixture.hpp"
#include "ui/account/zarvo_register_form.hpp"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

// Used by both tables, for names and for addresses; the text doubles as the failure message.
struct NameCase {
    const char* text;
    bool valid;
};

TEST(RegisterFormRules, UserNames) {
    // A valid name has 3 to 15 characters and at least one letter: "ab" has 2 and fails, "a-b" has
    // 3 and passes, and 16 letters are one too many.
    const NameCase cases[] = {
        {"ab", false},               // too short
        {"123", false},              // no letter
        {"zed_9", true},             //
        {"a-b", true},               // hyphen
        {"abcdefghijklmno", true},   // 15
        {"abcdefghijklmnop", false}, // 16
        {"a b", false},              // space
        {"", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ZarvoRegisterForm::IsValidUsername(c.text), c.valid) << c.text;
    }
}

TEST(RegisterFormRules, Emails) {
    // The labels are those after the at sign. "mail.example.com" has two before the last and
    // passes, "a.b.example.com" has three and fails, and the dot in "a.b-c" does not count.
    const NameCase cases[] = {
        {"ann@example.com", true},        // one label before the last
        {"a.b-c@mail.example.com", true}, // two labels
        {"ann@a.b.example.com", false},   // three labels
        {"ann@localhost", false},         // no dot
        {"ann@example.c", false},         // last label of one character
        {"ann.example.com", false},       // no at sign
        {"", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ZarvoRegisterForm::IsValidEmail(c.text), c.valid) << c.text;
    }
}

// The form on the registration popup, against the local backend.
class RegisterFormTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        engine::TestWorld& test = _flow->test;
        engine::GameObject& root = test.Create("Register");
        // Inactive while its parts are assigned, so the form finds them set when it is first
        // enabled.
        root.SetActive(false);
        _form = &root.AddComponent<ZarvoRegisterForm>();
        _form->registerButton = &test.Add<engine::Button>("Register Button");
        _form->usernameInputField = &test.Add<engine::InputField>("Username Field");
        _form->emailInputField = &test.Add<engine::InputField>("Email Field");
        _form->emailError = &test.Create("Email Error");
        _form->emailError->SetActive(false);
        _form->loader = &test.Add<Loader>("Loader");
        root.SetActive(true);
    }

    // A player reaches the form from the login page, as the modal controller opens it.
    void OpenFormFromLogin(const std::string& email) {
        platform_sdk::StandInSettings::Current().email = email;
        _auth->LoginGoogle();
        // The register step belongs to a login already under way, so the form is opened only after
        // the service has asked for a registration.
        ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested " + email); })) << Errors();
        _form->InitFields(email);
    }

    bool ButtonOn() const { return _form->registerButton->interactable; }

    ZarvoRegisterForm* _form = nullptr;
};

TEST_F(RegisterFormTest, AnEmailFromTheLoginNetworkHidesItsFieldAndANameEnablesRegister) {
    OpenFormFromLogin("ivy@example.com");
    EXPECT_FALSE(_form->emailInputField->gameObject().activeSelf());
    EXPECT_FALSE(ButtonOn());
    // Two characters are below the minimum, and the third makes the name valid and enables the
    // button.
    _form->usernameInputField->SetText("iv");
    EXPECT_FALSE(ButtonOn());
    _form->usernameInputField->SetText("ivy");
    EXPECT_TRUE(ButtonOn());

    _form->registerButton->onClick.Invoke();
    // The button goes off and the loader comes on within the click itself, so no second request
    // can be sent from it while the first is running.
    EXPECT_FALSE(ButtonOn());
    EXPECT_TRUE(_form->loader->IsLoading());
    EXPECT_TRUE(SignedInAs("ivy")) << Errors();
}

TEST_F(RegisterFormTest, WithoutAnEmailTheFieldShowsAndBothFieldsDecide) {
    // No login is needed, because this test never registers and looks only at how the two fields
    // work together.
    _form->InitFields("");
    EXPECT_TRUE(_form->emailInputField->gameObject().activeSelf());
    _form->usernameInputField->SetText("zed_9");
    EXPECT_FALSE(ButtonOn());
    // There is no dot after the at sign, so the address is refused and the button stays off
    // despite the valid name.
    _form->emailInputField->SetText("zed@example");
    EXPECT_FALSE(ButtonOn());
    // The error appears when the field is left, not while typing; activating and deactivating it
    // plays that out.
    _form->emailInputField->ActivateInputField();
    _form->emailInputField->DeactivateInputField();
    EXPECT_TRUE(_form->emailError->activeSelf());
    _form->emailInputField->SetText("zed@example.com");
    EXPECT_TRUE(ButtonOn());
    // The field has to be left once more before the error goes away, although the button came on
    // as soon as the text was valid.
    _form->emailInputField->ActivateInputField();
    _form->emailInputField->DeactivateInputField();
    EXPECT_FALSE(_form->emailError->activeSelf());
}

TEST_F(RegisterFormTest, ATakenNameEndsTheLoadingAndRegisterWaitsForAChange) {
    SignUpSocially("dan@example.com", "dan");
    // Logging out ends the session here, but the backend still holds the name "dan".
    ZarvoUser::Logout();
    OpenFormFromLogin("other@example.com");
    _form->usernameInputField->SetText("dan");
    _form->registerButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return !_errors.empty(); }));
    EXPECT_EQ(_errors.back(), "This username is already taken.");
    EXPECT_FALSE(_form->loader->IsLoading());
    // "dan" still passes the form's own rules, so it is the refusal that keeps the button off
    // until the text changes.
    EXPECT_FALSE(ButtonOn());

    _form->usernameInputField->SetText("dan2");
    EXPECT_TRUE(ButtonOn());
}

TEST_F(RegisterFormTest, DisablingHidesTheLoaderAndStopsListening) {
    OpenFormFromLogin("eve@example.com");
    _form->usernameInputField->SetText("eve");
    _form->registerButton->onClick.Invoke();
    // Disabled while the registration is still running, the form must hide its loader itself
    // instead of waiting for the answer.
    _form->gameObject().SetActive(false);
    EXPECT_FALSE(_form->loader->IsLoading());
    // "eve2" is a valid name and would enable the button if the form were still listening, so the
    // button staying off shows that it is not.
    _form->usernameInputField->SetText("eve2");
    EXPECT_FALSE(ButtonOn());
}

} // namespace
} // namespace bw::test
