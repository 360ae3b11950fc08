// tools/host/steps/CompositionSteps.cpp: the steps that read, set and remove the
// composition window's fields.
#include "tools/host/steps/Steps.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/Report.h"

namespace {

// "to" or "cc"; 0 for any other name.
int FieldId(const std::string& name)
{
    return name == "to" ? TO_FIELD_ID : name == "cc" ? CC_FIELD_ID : 0;
}

std::string FieldState(int id)
{
    return FieldExists(id) ? Quote(FieldText(id)) : std::string("missing");
}

}  // namespace

// "writes=T/C": how often each field was set since the last fields or setfield line.
StepResult StepFields(StepCall&)
{
    Report("fields: to=" + FieldState(TO_FIELD_ID) + " cc=" + FieldState(CC_FIELD_ID)
           + " writes=" + Number(FieldWrites(TO_FIELD_ID)) + "/" + Number(FieldWrites(CC_FIELD_ID)));
    ResetFieldWrites();
    return STEP_DONE;
}

StepResult StepSetField(StepCall& call)
{
    int id = FieldId(call.Arg(0));
    if (id == 0 || !FieldExists(id))
        Report("setfield: no field " + call.Arg(0));
    else
        SetFieldText(id, ToShiftJis(call.Rest(1)));
    return STEP_DONE;
}

StepResult StepRemoveField(StepCall& call)
{
    int id = call.Arg(0) == "fields" ? HEADER_ID : FieldId(call.Arg(0));
    if (id == 0 || !RemoveHeaderChild(id))
        Report("remove-field: no field " + call.Arg(0));
    return STEP_DONE;
}

// setfield-bytes to|cc PIECE...: setfield with the text byte for byte (tools/host/README.md).
StepResult StepSetFieldBytes(StepCall& call)
{
    int id = FieldId(call.Arg(0));
    if (id == 0 || !FieldExists(id))
        Report("setfield-bytes: no field " + call.Arg(0));
    else
        SetFieldText(id, ScriptBytes(call, 1));
    return STEP_DONE;
}

// field-is to|cc PIECE...: whether the field holds exactly the pieces' bytes.
StepResult StepFieldIs(StepCall& call)
{
    int id = FieldId(call.Arg(0));
    if (id == 0 || !FieldExists(id)) {
        Report("field-is: no field " + call.Arg(0));
        return STEP_DONE;
    }
    std::string expected = ScriptBytes(call, 1);
    std::string text = FieldText(id);
    if (text == expected) {
        Report("field-is " + call.Arg(0) + ": as given");
        return STEP_DONE;
    }
    std::size_t same = 0;
    while (same < text.size() && same < expected.size() && text[same] == expected[same])
        ++same;
    Report("field-is " + call.Arg(0) + ": differs: " + Number(text.size()) + " bytes, not "
           + Number(expected.size()) + ", from byte " + Number(same));
    return STEP_DONE;
}
