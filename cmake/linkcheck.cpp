// The empty program of a library's link check (OrvelTargets.cmake): linked
// with every object of one library, it resolves only against the layers below.
int main()
{
    return 0;
}
