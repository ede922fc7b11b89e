// Stands in for an application library of the wrong build: it loads, but has no entry.
extern "C" int veloran_some_other_function()
{
    return 0;
}
